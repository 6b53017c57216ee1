// Whole-file reads, in large pieces: start-up reads every scene, template, text table and
// picture header the first screens name through these. False when the file cannot be opened
// (`out` is then left empty); no logging, the caller says what was wanted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, std::string& out);
bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out);

}  // namespace engine
