// A web page's query string as the player's command-line arguments, so that a page address
// starts the game the way a command line does: "?autoplay=1&level=0/2&steadiness=0.8" gives
// {"--autoplay", "--level", "0/2", "--steadiness", "0.8"}, which ParseOptions (with the game's
// extra options) then reads exactly as it reads a command line, errors included.
//
// Contract: pure. Pairs are separated by '&' (empty pairs skipped) and decoded as a form is
// (percent escapes, '+' for a space); a leading '?' is ignored. Only the names listed are taken:
// a flag name gives "--name" for the value "1", "true" or none, and nothing for "0" or "false";
// a valued name gives "--name value". Anything else — another name, a flag with another value,
// a valued name without a value, a bad escape — is an error naming it, and no arguments.
// The page takes only these lists on purpose: options such as --data-dir or --assets name
// files of the program's own and have no business in an address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct QueryArguments {
  std::vector<std::string> args;
  std::string error;   // empty when fine
};

QueryArguments ArgumentsFromQuery(std::string_view query, const std::vector<std::string>& flags,
                                  const std::vector<std::string>& valued);

}  // namespace engine
