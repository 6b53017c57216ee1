// level-tool's commands on a copy of a small level file (fixtures/templates/Levels/Three.json:
// group 0 with an open Bullet level, a windy TimeGame level and a plain Bullet level, group 1
// with one level that takes its unlock from 0/1), and a round trip of the game's own level file.
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/registration/registration.h"
#include "tools/level-tool/command.h"
#include "tools/level-tool/level_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace level_tool {
namespace {

namespace fs = std::filesystem;
using game::GameLevel;
using game::ShootingGameMode;

// Binary mode keeps line endings as they are, so two reads can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A null group is passed on as a null level, so callers check one pointer only.
GameLevel* At(const LevelDocument& d, int group, int index) {
  const game::GameLevelGroup* g = d.manager().GetGroup(group);
  return g ? g->GetLevel(index) : nullptr;
}

// The placeholder turns a missing level into a readable string mismatch instead of a null
// dereference.
std::string NameAt(const LevelDocument& d, int group, int index) {
  const GameLevel* level = At(d, group, index);
  return level ? level->levelName() : "(none)";
}

// What one run of the tool gave back. The code starts at -1, which no test expects, until
// RunLevelTool's return value replaces it.
struct Result {
  int code = -1;
  std::string out, err;
};

// Gives each test its own folder with a fresh, writable copy of the fixture, so edits reach
// neither the fixture itself nor another test.
class LevelToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllComponents();
    // A parameterised test's name holds a '/', which would nest the folder one level deep and
    // leave its parent behind on every run.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // For example "SayWhyAndLeaveTheFileAsItWas/NotAPlace" becomes
    // "SayWhyAndLeaveTheFileAsItWas_NotAPlace".
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test processes that run at the same time apart, and the test name keeps
    // tests within one process apart.
    folder_ = fs::temp_directory_path() / ("level-tool-" + std::to_string(::getpid()) + "-" + name);
    // Process ids are reused, so a run that was killed may have left a folder of this name.
    // Leftovers would upset FilesInFolder and make copy_file fail on an existing target.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "levels.json";
    fs::copy_file(fs::path(LEVEL_TOOL_FIXTURES) / "templates/Levels/Three.json", file_);
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a file
    // replaced without copying its mode shows up in the permission check.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    permissionsBefore_ = fs::status(file_).permissions();
  }
  // Runs after the test body's documents are destroyed. The template library and the asset roots
  // are static state shared by every test in the process, so both are reset here for the next one.
  void TearDown() override {
    fs::remove_all(folder_);
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }

  // The tool on the copy, with the fixtures as its asset folder.
  Result Tool(std::vector<std::string> args, const std::string& assets = LEVEL_TOOL_FIXTURES) {
    // The file goes right after the command word: {"set-level", "0/0"} becomes {"set-level", file,
    // "0/0"}. The list must therefore hold at least the command.
    args.insert(args.begin() + 1, file_.string());
    args.insert(args.end(), {"--assets", assets});
    std::ostringstream out, err;
    Result r;
    r.code = RunLevelTool(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // The copy as the tool reads it.
  std::unique_ptr<LevelDocument> Written() {
    // Loads through LevelDocument directly, not through a tool command. A failed load is recorded
    // with EXPECT, because ASSERT cannot be used in a function that returns a value, and the
    // document is returned all the same.
    auto document = std::make_unique<LevelDocument>();
    std::vector<std::string> errors;
    EXPECT_TRUE(document->Load(ReadText(file_), file_.string(), errors)) << ::testing::PrintToString(errors);
    return document;
  }

  // Every level carries its own place and its number in play order.
  static void ExpectNumbered(const LevelDocument& d) {
    // The number runs on across groups and does not restart: with groups of 3 and 1 levels, 0/0 to
    // 0/2 carry 0 to 2 and 1/0 carries 3. A failed ASSERT leaves this helper only, and the calling
    // test goes on.
    int number = 0;
    for (int g = 0; g < d.manager().groupCount(); ++g) {
      EXPECT_EQ(d.manager().GetGroup(g)->m_ID, g);
      for (int l = 0; l < d.manager().GetGroup(g)->levelCount(); ++l) {
        const GameLevel* level = At(d, g, l);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->myGroupID(), g);
        EXPECT_EQ(level->levelInGroupID(), l);
        EXPECT_EQ(level->levelID(), number++);
        EXPECT_EQ(level->levelManager(), &d.manager());
      }
    }
  }

  // Counts the direct entries, subfolders included, without descending. A result of 1 means that
  // levels.json stands alone.
  int FilesInFolder() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++count;
    return count;
  }

  fs::path folder_;
  // The file that Tool edits and Written reads. A test may point it elsewhere, as the one that
  // builds a new file does.
  fs::path file_;
  // Read back from the file after it is set, so the comparison uses what the file system really
  // stored.
  fs::perms permissionsBefore_ = fs::perms::none;
};

// One successful edit. The name becomes part of the test's name, so it must be unique in the table
// and hold only letters, digits and underscores. The arguments leave out the file and --assets,
// which Tool adds.
struct EditCase {
  const char* name;
  std::vector<std::string> args;
  // Receives the document as reloaded from disk, so it sees what was saved and not what the tool
  // held in memory.
  std::function<void(const LevelDocument&)> check;
};

// WithParamInterface is used instead of TestWithParam because LevelToolTest already derives from
// Test, and a second Test base would be ambiguous.
class LevelToolEdits : public LevelToolTest, public ::testing::WithParamInterface<EditCase> {};

// Checks what every edit must keep before the case's own check. The exit code is asserted first,
// since the later checks mean nothing if the command was refused.
TEST_P(LevelToolEdits, WritesTheChangeAndKeepsEveryLevelNumbered) {
  const Result r = Tool(GetParam().args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("written"), std::string::npos);
  const auto document = Written();
  ExpectNumbered(*document);
  GetParam().check(*document);
  EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left behind";
  EXPECT_EQ(fs::status(file_).permissions(), permissionsBefore_) << "the file keeps its permissions";
}

// Each case starts from a fresh copy of the fixture, so the places in the arguments refer to its
// original layout and the order of the cases does not matter. An ASSERT inside a check leaves only
// that lambda.
const EditCase kEdits[] = {
    {"AddGroupWithItsFirstLevel",
     {"add-group", "Third", "--group-scene", "Scene02", "--mode", "Bullet", "--shots", "7", "--distance", "250",
      "--wind", "0.5..1.5", "--arrangement", "Arrangements/Wide", "--stars", "20,30,40", "--name", "Gamma"},
     [](const LevelDocument& d) {
       // Without --at the group goes to the end, here index 2 after the fixture's two. The word
       // "Third" names the group, while --name names its first level.
       ASSERT_EQ(d.manager().groupCount(), 3);
       EXPECT_EQ(d.manager().GetGroup(2)->name, "Third");
       EXPECT_EQ(d.manager().GetGroup(2)->sceneName(), "Scene02");
       const GameLevel* level = At(d, 2, 0);
       ASSERT_TRUE(level);
       EXPECT_EQ(level->bulletLimit(), 7);
       EXPECT_EQ(level->targetDistance(), 250);
       EXPECT_TRUE(level->haveWind());
       EXPECT_FLOAT_EQ(level->minWindIntensity(), 0.5f);
       EXPECT_FLOAT_EQ(level->maxWindIntensity(), 1.5f);
       EXPECT_EQ(d.ArrangementPath(level->targetSetting()), "Arrangements/Wide");
       EXPECT_EQ(level->starScores, (std::vector<std::int32_t>{20, 30, 40}));
       EXPECT_EQ(level->levelName(), "Gamma");
       // --open was not given, so the new level starts locked.
       EXPECT_FALSE(level->m_isUnlock);
     }},
    {"AddGroupAtTheFrontRenumbersTheOthers",
     {"add-group", "Zero", "--at", "0", "--shots", "3", "--arrangement", "Arrangements/Plain", "--stars", "5,10,15"},
     [](const LevelDocument& d) {
       ASSERT_EQ(d.manager().groupCount(), 3);
       EXPECT_EQ(d.manager().GetGroup(0)->name, "Zero");
       EXPECT_EQ(NameAt(d, 1, 0), "Alpha");
       // Alpha was number 0. The new group's single level now takes 0, which pushes Alpha to 1.
       EXPECT_EQ(At(d, 1, 0)->levelID(), 1);
     }},
    {"RemoveGroupTakesItsLevels",
     {"remove-group", "1"},
     [](const LevelDocument& d) {
       // Group 1 can go because its level depends on 0/1 and nothing depends on that level in
       // turn. Three of the four level objects remain under the root.
       EXPECT_EQ(d.manager().groupCount(), 1);
       EXPECT_EQ(d.root().childCount(), 3u) << "the removed group's level object is gone too";
     }},
    {"MoveGroup",
     {"move-group", "1", "0"},
     [](const LevelDocument& d) {
       EXPECT_EQ(d.manager().GetGroup(0)->name, "Second");
       EXPECT_EQ(d.manager().GetGroup(1)->name, "First");
       // Before the move 1/0 took its unlock from 0/1. With the groups swapped those levels stand
       // at 0/0 and 1/1, and the pointers must still join the same two.
       EXPECT_EQ(At(d, 0, 0)->unlockPremise(), At(d, 1, 1)) << "the premise follows its level";
     }},
    {"SetGroup",
     {"set-group", "0", "--name", "Opening", "--scene", "Scene01", "--in-game", "no"},
     [](const LevelDocument& d) {
       // For set-group, --name and --scene apply to the group, whereas set-level applies them to a
       // level.
       EXPECT_EQ(d.manager().GetGroup(0)->name, "Opening");
       EXPECT_EQ(d.manager().GetGroup(0)->sceneName(), "Scene01");
       EXPECT_FALSE(d.manager().GetGroup(0)->isInGame());
     }},
    {"AddLevelLikeAnotherStartsLockedWithItsFields",
     {"add-level", "0", "--at", "1", "--like", "0/0", "--shots", "8", "--name", "Copy"},
     [](const LevelDocument& d) {
       ASSERT_EQ(d.manager().GetGroup(0)->levelCount(), 4);
       const GameLevel* copy = At(d, 0, 1);
       EXPECT_EQ(copy->levelName(), "Copy");
       // The explicit --shots wins over the value copied from 0/0. The distance and the stars
       // below were not given, so they come from 0/0.
       EXPECT_EQ(copy->bulletLimit(), 8);
       EXPECT_EQ(copy->targetDistance(), 100);
       EXPECT_EQ(copy->starScores, (std::vector<std::int32_t>{10, 20, 30}));
       // The open state is the exception to --like: 0/0 is open, yet its copy starts locked.
       EXPECT_FALSE(copy->m_isUnlock);
       EXPECT_TRUE(At(d, 0, 0)->m_isUnlock);
       EXPECT_EQ(At(d, 0, 2)->gameMode(), ShootingGameMode::TimeGame) << "the old 0/1 moved to 0/2";
       EXPECT_EQ(NameAt(d, 0, 3), "Extra");
     }},
    {"RemoveLevel",
     {"remove-level", "0/2"},
     [](const LevelDocument& d) {
       // Level 0/2 can be removed because its group keeps two others and no level takes its unlock
       // from it.
       EXPECT_EQ(d.manager().GetGroup(0)->levelCount(), 2);
       EXPECT_EQ(d.root().childCount(), 3u);
     }},
    {"MoveLevelToAnotherGroup",
     {"move-level", "0/0", "1/1"},
     [](const LevelDocument& d) {
       // Group 1 holds one level, so place 1 is just past its end and the move appends.
       EXPECT_EQ(d.manager().GetGroup(0)->levelCount(), 2);
       EXPECT_EQ(NameAt(d, 1, 1), "Alpha");
       // The open flag travels with the level. Alpha is the fixture's only open level, so losing
       // the flag would leave none open.
       EXPECT_TRUE(At(d, 1, 1)->m_isUnlock);
     }},
    {"MoveLevelWithinItsGroup",
     {"move-level", "0/1", "0/0"},
     [](const LevelDocument& d) {
       // The two levels trade places: the TimeGame level moves to the front and Alpha drops to
       // 0/1.
       EXPECT_EQ(At(d, 0, 0)->gameMode(), ShootingGameMode::TimeGame);
       EXPECT_EQ(NameAt(d, 0, 1), "Alpha");
     }},
    {"SetLevelFields",
     {"set-level", "0/1", "--mode", "Bullet", "--shots", "4", "--time", "30", "--no-wind", "--stars", "1,2,3",
      "--open", "--scene", "Scene01", "--arrangement", "Arrangements/Plain"},
     [](const LevelDocument& d) {
       // The fixture's 0/1 is a TimeGame level of 45 s with wind 0.3..0.8, so the mode, the time
       // and the wind all have to change for this to pass.
       const GameLevel* level = At(d, 0, 1);
       EXPECT_EQ(level->gameMode(), ShootingGameMode::Bullet);
       EXPECT_EQ(level->bulletLimit(), 4);
       // The time is stored although the level is now in Bullet mode.
       EXPECT_EQ(level->timeLimit(), 30);
       EXPECT_FALSE(level->haveWind());
       EXPECT_EQ(level->starScores, (std::vector<std::int32_t>{1, 2, 3}));
       EXPECT_TRUE(level->m_isUnlock);
       EXPECT_EQ(level->sceneName(), "Scene01");
       EXPECT_EQ(d.ArrangementPath(level->targetSetting()), "Arrangements/Plain");
     }},
    {"SetAndClearAPremise",
     {"set-level", "1/0", "--no-premise", "--locked"},
     [](const LevelDocument& d) { EXPECT_EQ(At(d, 1, 0)->unlockPremise(), nullptr); }},
};

// The last argument names each test after its case instead of its index, so a failure reads as
// .../MoveGroup and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Commands, LevelToolEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& p) { return std::string(p.param.name); });

// One command that must be refused. In the table, code 2 goes with a command line that cannot be
// understood, such as an unknown option or a malformed value, and code 1 with a well-formed
// command that is turned down.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* says;   // part of the message
};

class LevelToolRefusals : public LevelToolTest, public ::testing::WithParamInterface<RefusalCase> {};

// The file must stay the same byte for byte, and no extra file may remain beside it. The reason is
// looked for in the error stream, not in the normal output.
TEST_P(LevelToolRefusals, SayWhyAndLeaveTheFileAsItWas) {
  const std::string before = ReadText(file_);
  const Result r = Tool(GetParam().args);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(file_), before);
  EXPECT_EQ(FilesInFolder(), 1);
}

// Many messages quote the fixture's layout, so changing Three.json means changing them too. Group
// 1 holds a single level, so removing 1/0 would empty it, and a move into it may aim at 0 or 1 but
// not 2. Level 1/0 depends on 0/1, which therefore cannot be removed. Level 0/0 is the only open
// one, so it cannot be locked. A bare "new" is refused because Tool passes the copy that SetUp has
// already made.
const RefusalCase kRefusals[] = {
    {"EmptyingAGroup", {"remove-level", "1/0"}, 1, "group 1 (\"Second\") holds no levels"},
    {"RemovingAPremise", {"remove-level", "0/1"}, 1, "level 1/0 takes its unlock from a level being removed"},
    {"LockingEveryLevel", {"set-level", "0/0", "--locked"}, 1, "no level is open from the start"},
    {"ThresholdsThatFall", {"set-level", "0/0", "--stars", "30,20,10"}, 1, "star threshold 2 (20) is below"},
    {"TwoThresholds", {"set-level", "0/0", "--stars", "10,20"}, 1, "needs three star thresholds"},
    {"ABulletLevelWithoutShots", {"set-level", "0/0", "--shots", "0"}, 1, "at least one shot"},
    {"NoDistance", {"set-level", "0/0", "--distance", "0"}, 1, "target distance 0 must be above 0"},
    {"UpsideDownWind", {"set-level", "0/1", "--wind", "2..1"}, 1, "upside down"},
    {"ABattleBeforeTheEnd", {"set-level", "0/1", "--mode", "Battle"}, 1, "a Battle level in a group unlocks nothing"},
    {"AMissingArrangement", {"set-level", "0/0", "--arrangement", "Arrangements/Missing"}, 1,
     "'Arrangements/Missing' does not load"},
    {"AnArrangementOutsideTheAssets", {"set-level", "0/0", "--arrangement", "../../../etc/passwd"}, 1,
     "not a valid template path"},
    {"ANewLevelWithoutFields", {"add-level", "0"}, 1, "names no target arrangement"},
    {"ANewGroupWithoutALevelsFields", {"add-group", "Empty"}, 1, "names no target arrangement"},
    {"AGroupThatIsNotThere", {"remove-group", "5"}, 1, "no group 5 (groups are 0 to 1)"},
    {"ALevelThatIsNotThere", {"set-level", "0/3", "--shots", "3"}, 1, "no level 0/3 (group 0 holds 3 levels)"},
    {"APlaceBeyondTheEnd", {"move-level", "0/0", "1/2"}, 1, "takes the level at 0 to 1, not 2"},
    {"MovingAGroupOutOfRange", {"move-group", "0", "2"}, 1, "destination: no group 2"},
    {"OwnPremise", {"set-level", "0/0", "--premise", "0/0"}, 1, "its own unlock premise"},
    {"LikeOnAnExistingLevel", {"set-level", "0/0", "--like", "0/1"}, 1, "--like is for new levels"},
    {"MakingAFileThatExists", {"new"}, 1, "already exists"},
    {"AnUnknownOption", {"set-level", "0/0", "--colour", "red"}, 2, "unknown option --colour"},
    {"AnOptionTheCommandDoesNotTake", {"remove-group", "0", "--shots", "3"}, 2, "remove-group does not take --shots"},
    {"NotANumber", {"set-level", "0/0", "--shots", "five"}, 2, "'five' is not a whole number"},
    {"NotAPlace", {"remove-level", "3"}, 2, "'3' is not a place G/L"},
    {"AnUnknownMode", {"set-level", "0/0", "--mode", "Duel"}, 2, "'Duel' is not Bullet, TimeGame or Battle"},
    {"AnUnknownCommand", {"rename", "x"}, 2, "unknown command 'rename'"},
};

// The prefix Commands is shared with the edits; the suite name keeps the two sets apart.
INSTANTIATE_TEST_SUITE_P(Commands, LevelToolRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelToolTest, AFileThatDoesNotLoadIsNamedAndLeftAlone) {
  // Well-formed JSON whose group refers to a level "nowhere" that no object in the file provides,
  // so loading fails on the reference and not on the syntax.
  const std::string broken = R"({"object": {"name": "X", "components": [{"type": "GameLevelManager",
    "fields": {"m_groups": [{"m_levels": ["nowhere"]}]}}]}})";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool reads it.
  std::ofstream(file_, std::ios::binary) << broken;
  const Result r = Tool({"set-group", "0", "--name", "Y"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("does not load"), std::string::npos) << r.err;
  // The message must name the unresolved reference as well, so that a user can find it in the
  // file.
  EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(file_), broken);
}

TEST_F(LevelToolTest, AFileWithMoreThanLevelsIsNotRewritten) {
  // The writer knows levels and the manager only; anything else would be lost on the way back.
  std::string text = ReadText(file_);
  // Ends just after the bracket that opens A's component list. The text inserted there becomes the
  // first component, and its trailing comma keeps the JSON valid.
  const std::string marker = R"({"name": "A", "id": "a", "components": [)";
  // If the marker were missing, npos plus its size would wrap round to a small position and the
  // insert would land in the wrong place.
  ASSERT_NE(text.find(marker), std::string::npos);
  text.insert(text.find(marker) + marker.size(), R"({"type": "BoxCollider"}, )");
  std::ofstream(file_, std::ios::binary) << text;
  // The change itself is a valid one, so the refusal can only come from the added component.
  const Result r = Tool({"set-level", "0/0", "--shots", "6"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("A is not a plain level object"), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(file_), text);
}

TEST_F(LevelToolTest, ListShowsEveryGroupAndLevel) {
  const Result r = Tool({"list"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Fragments are searched for one by one, so their order is not checked. The listing counts
  // levels from 1, while levelID starts at 0: place 0/0 is shown as level 1.
  for (const char* part : {"group 0 \"First\": 3 levels", "0/0  level   1  Bullet", "Arrangements/Plain",
                           "stars 10 20 30  open", "\"Alpha\"", "0/1  level   2  TimeGame  45 s", "wind 0.3..0.8",
                           "group 1 \"Second\": 1 level, scene Scene01", "premise 0/1"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST_F(LevelToolTest, ANewFileGrowsIntoAValidOneAndTheAssetFolderIsFoundFromThePath) {
  // A file under <folder>/templates/ finds its templates there without --assets.
  const fs::path assets = folder_ / "assets";
  fs::create_directories(assets / "templates/Levels");
  // Without the recursive option this copies the files directly inside Arrangements and no deeper
  // folders.
  fs::copy(fs::path(LEVEL_TOOL_FIXTURES) / "templates/Arrangements", assets / "templates/Arrangements");
  const fs::path file = assets / "templates/Levels/New.json";
  // Unlike Tool, this passes no --assets, so the tool has to work out the asset folder from the
  // file's path.
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin() + 1, file.string());
    std::ostringstream out, err;
    const int code = RunLevelTool(args, out, err);
    EXPECT_EQ(code, 0) << err.str();
  };
  run({"new"});
  // Each command builds on the file the previous one wrote. --open is needed here because a file
  // in which no level is open is refused.
  run({"add-group", "One", "--open", "--shots", "5", "--arrangement", "Arrangements/Plain", "--stars", "1,2,3"});
  run({"add-level", "0", "--like", "0/0", "--mode", "TimeGame", "--time", "40"});
  // Written reads file_, so it is pointed at the new file. That file lies inside folder_, which
  // TearDown removes as a whole.
  file_ = file;
  const auto document = Written();
  ExpectNumbered(*document);
  ASSERT_EQ(document->manager().GetGroup(0)->levelCount(), 2);
  EXPECT_EQ(At(*document, 0, 1)->timeLimit(), 40);
  // No --shots was given for the second level, so its 5 comes from 0/0 through --like, even though
  // the mode was changed.
  EXPECT_EQ(At(*document, 0, 1)->bulletLimit(), 5);
}

TEST_F(LevelToolTest, AChangeThatChangesNothingWritesNothing) {
  // The first run makes sure the level has 4 shots, whatever the fixture says. Only the second run
  // is the one that changes nothing.
  ASSERT_EQ(Tool({"set-level", "0/0", "--shots", "4"}).code, 0);
  const auto written = fs::last_write_time(file_);
  const std::string text = ReadText(file_);
  const Result r = Tool({"set-level", "0/0", "--shots", "4"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("nothing written"), std::string::npos);
  EXPECT_EQ(ReadText(file_), text);
  // The text would also match after a rewrite with identical content; the modification time tells
  // the two apart.
  EXPECT_EQ(fs::last_write_time(file_), written);
}

// The game's own level file: written back, it reads as the same levels, and writing it again
// gives the same text.
TEST_F(LevelToolTest, TheGamesLevelFileSurvivesARoundTrip) {
  // The real level file refers to the game's own templates, so the game's source and built assets
  // are used as roots in place of the fixtures.
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  const fs::path real = fs::path(LONGSHOT_SOURCE_ASSETS) / "templates/Levels/GameLevelManager.json";
  LevelDocument original;
  std::vector<std::string> errors;
  ASSERT_TRUE(original.Load(ReadText(real), real.string(), errors)) << ::testing::PrintToString(errors);
  std::string once, error;
  // Save fills a string, so the game's own file is only ever read by this test.
  ASSERT_TRUE(original.Save(once, error)) << error;
  LevelDocument again;
  ASSERT_TRUE(again.Load(once, "once", errors)) << ::testing::PrintToString(errors);
  std::string twice;
  ASSERT_TRUE(again.Save(twice, error)) << error;
  // Two saved texts are compared, not the file on disk, whose layout may differ from what Save
  // writes.
  EXPECT_EQ(once, twice);

  // The counts are asserted before the loops, which use the same indices in both documents.
  ASSERT_EQ(again.manager().groupCount(), original.manager().groupCount());
  for (int g = 0; g < original.manager().groupCount(); ++g) {
    const auto* a = original.manager().GetGroup(g);
    const auto* b = again.manager().GetGroup(g);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->sceneName(), b->sceneName());
    ASSERT_EQ(a->levelCount(), b->levelCount());
    for (int l = 0; l < a->levelCount(); ++l) {
      // Same fields, references included (the arrangement is the same template object).
      engine::Json fa = engine::DumpTree(a->GetLevel(l)->object())["components"][0]["fields"];
      engine::Json fb = engine::DumpTree(b->GetLevel(l)->object())["components"][0]["fields"];
      // Each document has its own manager, so the reference back to it is left out of the
      // comparison.
      fa.erase("m_levelManager");
      fb.erase("m_levelManager");
      EXPECT_EQ(fa, fb) << "level " << g << "/" << l;
      EXPECT_EQ(a->GetLevel(l)->targetSetting(), b->GetLevel(l)->targetSetting());
    }
  }
}

}  // namespace
}  // namespace level_tool
