// Shared set-up: the built assets (where the build copies the fonts) as a resource root.
#pragma once

#include "engine/text/font.h"
#include "engine/text/register.h"

#include <gtest/gtest.h>

namespace text_test {

class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::RegisterTextAssets();
    font = engine::Font::Default();
    ASSERT_NE(font, nullptr) << "the build copies the font into " << LONGSHOT_BUILT_ASSETS << "/Fonts";
  }

  std::shared_ptr<engine::Font> font;
};

}  // namespace text_test
