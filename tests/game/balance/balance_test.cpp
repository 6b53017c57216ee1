// The balance of the shipped levels: the automatic player plays every level of the level manager
// in the real Scene01, headless, with a hand-driven clock, at the steadiness of a new player and
// with several seeds, each run a first try on a fresh store.
// A Bullet level must be completed (one star at least) on every try, and not with three stars
// on every try. A TimeGame level is completed only by reaching its three-star score before the
// time runs out, so there completion is three stars: it must be completed on at least half the
// tries, and not on all of them.
// Each level prints its score spread; run the binary alone for the whole table. Re-tuning the
// levels, LONGSHOT_BALANCE_TRIES=16 plays 16 tries instead (the checks still apply) and each row
// suggests thresholds for tools/level-tool/author-levels.sh.
#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/auto_player.h"
#include "game/autoplay/command_line.h"
#include "game/core/game_controller.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kNewPlayerSteadiness = 0.5f;
constexpr int kDefaultTries = 6;

int Tries() {
  const char* wanted = std::getenv("LONGSHOT_BALANCE_TRIES");
  const int n = wanted ? std::atoi(wanted) : 0;
  return n > 0 ? n : kDefaultTries;
}
constexpr float kFrame = 1.0f / 64;

struct Place {
  int group = 0;
  int index = 0;
};

void PrintTo(const Place& p, std::ostream* out) { *out << p.group << "/" << p.index; }

// The levels' places, read from the file itself (no engine needed before the tests exist).
std::vector<Place> LevelPlaces() {
  std::ifstream in(std::filesystem::path(LONGSHOT_SOURCE_ASSETS) / "templates" /
                   (std::string(kLevelManagerTemplate) + ".json"));
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  std::vector<Place> places;
  if (file.is_discarded()) return places;
  const auto& groups = file["object"]["components"][0]["fields"]["m_groups"];
  for (int g = 0; g < static_cast<int>(groups.size()); ++g)
    for (int l = 0; l < static_cast<int>(groups[g]["m_levels"].size()); ++l) places.push_back({g, l});
  return places;
}

struct Outcome {
  bool completed = false;
  int score = 0;
  int stars = 0;
};

// One first try of the level: a fresh world and store, world and player seeded with `seed`.
Outcome PlayOnce(Place place, std::uint64_t seed, std::string& failure) {
  engine::NullAudioBackend audio;
  engine::SetAudioBackend(&audio);
  auto store = engine::KeyValueStore::OpenInMemory();
  auto world = std::make_unique<engine::World>();
  world->SetStore(store.get());
  world->clock().SetMaximumDeltaTime(1000.0f);
  world->random().Seed(static_cast<unsigned>(seed));
  GameController::ClearHandOver();
  Outcome outcome;
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  auto* manager = root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
  const GameLevelGroup* group = manager ? manager->GetGroup(place.group) : nullptr;
  GameLevel* level = group ? group->GetLevel(place.index) : nullptr;
  if (!level) {
    failure = "no such level";
  } else {
    GameController::gameLevelPrefab = level;
    if (!world->LoadSceneNow("Scene01")) failure = "Scene01 does not load";
  }
  AutoPlayer* player = nullptr;
  if (failure.empty()) {
    engine::SceneObject* holder = world->CreateObject("AutoPlayer");
    world->MarkPersistent(holder);
    player = holder->AddComponent<AutoPlayer>();
    player->steadiness = kNewPlayerSteadiness;
    player->seed = seed;
    player->report = [](const std::string&) {};
    // Ten minutes of frames at least; the slow-motion chases add many more frames per second.
    for (int frame = 0; frame < 64 * 60 * 40 && !player->finished(); ++frame) world->Step(kFrame);
    if (!player->finished()) failure = "the game did not end";
  }
  if (failure.empty()) {
    const GameController* game = GameController::instance();
    const GamingData& data = game->gamingData();
    outcome.completed = game->gameStatus == GameController::GameStatus::LevelComplete;
    outcome.score = data.gameScore;
    outcome.stars = data.starLevel;
  }
  world.reset();
  GameController::ClearHandOver();
  engine::SetAudioBackend(nullptr);
  return outcome;
}

// Thresholds for the level from its scores (in seed order): what the shipped levels were tuned
// with, from a run of 16 tries. Bullet: one star below the lowest score, two at the median, three
// at the upper quartile; TimeGame: three stars (the only way to complete) where about 60% of the
// tries get. Either way the default tries must still show a spread.
std::vector<int> SuggestStars(ShootingGameMode mode, const std::vector<int>& scores) {
  std::vector<int> sorted = scores;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const std::vector<int> first(scores.begin(), scores.begin() + static_cast<long>(std::min<std::size_t>(n, kDefaultTries)));
  auto reaching = [&](int threshold) {
    return static_cast<int>(std::count_if(first.begin(), first.end(), [&](int s) { return s >= threshold; }));
  };
  const int all = static_cast<int>(first.size());
  if (mode == ShootingGameMode::TimeGame) {
    int three = std::max(1, sorted[n * 6 / 16]);
    while (reaching(three) == all) ++three;
    while (three > 1 && reaching(three) * 2 < all) --three;
    const int one = std::max(1, static_cast<int>(std::lround(three * 0.4)));
    return {one, std::max(one + 1, static_cast<int>(std::lround(three * 0.7))), three};
  }
  const int one = std::max(1, sorted.front() * 9 / 10);
  const int two = std::max(one + 1, sorted[n / 2]);
  int three = std::max(two + 1, sorted[n * 3 / 4]);
  while (reaching(three) == all) ++three;
  return {one, two, three};
}

std::vector<std::string>& Table() {
  static std::vector<std::string> rows;
  return rows;
}

class BalanceTable : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Table().size() < 2) return;
    std::printf("\nlevel  mode      distance  wind      stars needed  scores min/median/max  stars per try  completed\n");
    for (const std::string& row : Table()) std::printf("%s\n", row.c_str());
  }
};

const auto* const kTable = ::testing::AddGlobalTestEnvironment(new BalanceTable);

class Balance : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  }
  void TearDown() override { engine::TemplateLibrary::Clear(); }
};

TEST_P(Balance, ANewPlayerCompletesTheLevelButNotAlwaysWithThreeStars) {
  const Place place = GetParam();
  const int tryCount = Tries();
  std::vector<Outcome> tries;
  for (int t = 0; t < tryCount; ++t) {
    std::string failure;
    tries.push_back(PlayOnce(place, static_cast<std::uint64_t>(t + 1), failure));
    ASSERT_TRUE(failure.empty()) << failure;
  }
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  const GameLevel* level = root->GetComponentInChildren<GameLevelManager>(true)->GetGroup(place.group)->GetLevel(place.index);

  std::vector<int> scores;
  std::string stars;
  int completed = 0, threeStars = 0;
  for (const Outcome& o : tries) {
    scores.push_back(o.score);
    stars += o.completed ? std::to_string(o.stars) : "-";
    completed += o.completed ? 1 : 0;
    threeStars += o.completed && o.stars == 3 ? 1 : 0;
  }
  std::sort(scores.begin(), scores.end());
  const std::string wind = level->haveWind() ? fmt::format("{:.1f}-{:.1f}", level->minWindIntensity(),
                                                            level->maxWindIntensity())
                                             : "-";
  const std::string row = fmt::format("{:>2}/{:<2}  {:<8}  {:>8}  {:<8}  {:>3} {:>3} {:>3}   {:>5} {:>5} {:>5}          {:<13}  {}/{}",
                                      place.group, place.index, engine::EnumToName(level->gameMode()),
                                      level->targetDistance(), wind, level->GetStarScore(1), level->GetStarScore(2),
                                      level->GetStarScore(3), scores.front(), scores[scores.size() / 2],
                                      scores.back(), stars, completed, tryCount);
  std::string each;
  std::vector<int> inSeedOrder;
  for (const Outcome& o : tries) {
    each += fmt::format(" {}", o.score);
    inSeedOrder.push_back(o.score);
  }
  const std::vector<int> suggested = SuggestStars(level->gameMode(), inSeedOrder);
  std::printf("%s   scores%s   suggested --stars %d,%d,%d\n", row.c_str(), each.c_str(), suggested[0], suggested[1],
              suggested[2]);
  Table().push_back(row);

  if (level->gameMode() == ShootingGameMode::TimeGame) {
    EXPECT_GE(completed * 2, tryCount) << "a new player should beat the clock on half the tries at least";
    EXPECT_LT(completed, tryCount) << "beating the clock on every first try is too easy";
  } else {
    EXPECT_EQ(completed, tryCount) << "a new player should complete the level on every try";
    EXPECT_LT(threeStars, tryCount) << "three stars on every first try is too easy";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Balance, ::testing::ValuesIn(LevelPlaces()), [](const auto& p) {
  return fmt::format("Group{}Level{}", p.param.group, p.param.index);
});

}  // namespace
}  // namespace game
