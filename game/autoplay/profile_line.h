// The saved profile in one line, for a report that a later start is checked against (the
// browser build's test reloads the page and compares): "longshot: profile gold=<n> stars=<n>",
// gold as stored ("PlayerGold") and stars summed over every level of the level manager
// template, as stored. Reads the store; call once the store is open and the templates load.
#pragma once

#include <string>

namespace game {

std::string ProfileLine();

}  // namespace game
