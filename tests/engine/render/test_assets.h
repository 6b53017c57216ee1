// A throw-away asset root for loader tests: files written by the test, removed afterwards.
#pragma once

#include "engine/render/register.h"
#include "engine/scene/resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Write(const std::string& relative, const std::string& text);
  // A width × height PNG of one colour, or of the given pixels (RGBA, top row first as in files).
  void WritePng(const std::string& relative, int width, int height, std::array<std::uint8_t, 4> rgba);
  void WritePngPixels(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& pixels);

  std::filesystem::path root;

 private:
  std::vector<std::filesystem::path> previousRoots_;
};

}  // namespace engine
