// --journey picks the automatic player's way through the menu; anything else is refused.
#include "game/autoplay/command_line.h"
#include "game/autoplay/session.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An accepted value returns an empty error, and a refused one returns a message quoting it.
// Matching is case-sensitive, so 'Look' is refused, and an empty value is refused too rather than
// taken as the default.
TEST(JourneyOption, TourAndLookAreTakenAndAnythingElseIsRefusedWithTheValue) {
  struct Case {
    const char* value;
    Journey::Kind kind;
    const char* error;
  };
  const Case cases[] = {
      {"tour", Journey::Kind::Tour, ""},
      {"look", Journey::Kind::Look, ""},
      {"Look", Journey::Kind::Tour, "--journey needs tour or look, not 'Look'"},
      {"", Journey::Kind::Tour, "--journey needs tour or look, not ''"},
  };
  for (const Case& c : cases) {
    GameCommandLine options;
    EXPECT_EQ(ReadGameOptions({{"journey", c.value}}, options), c.error) << c.value;
    // The kind is compared for accepted values only, so Tour in the refused rows is a filler.
    if (*c.error == '\0') {
      EXPECT_EQ(SettingsFrom(options, 1, {}).journey, c.kind) << c.value;
    }
  }
  EXPECT_EQ(SettingsFrom(GameCommandLine{}, 1, {}).journey, Journey::Kind::Tour) << "the default";
}

}  // namespace
}  // namespace game
