/*
 * Covers routines driven by world steps and the table loading built on them. CoDelegator runs a
 * routine up to its first wait at once and resumes it on later steps until it ends or is stopped.
 * RefDataMgr::Init is such a routine: it fills RefLanguage::cacheMap from the current resource
 * root and brings its pending count back to zero, whether or not the table was found. A world must
 * exist before a routine is started.
 */
#include "game/foundation/co_delegator.h"
#include "game/foundation/ref_data_mgr.h"
#include "game/foundation/ref_language.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Adds one on each resume and does not end by itself. It writes through a pointer, so the int must
// still exist whenever the routine is resumed.
engine::Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

TEST(CoDelegator, RunsRoutinesOnItsOwnObject) {
  engine::World world;
  int ticks = 0;
  engine::RoutineHandle handle = CoDelegator::StartRoutine(Ticker(&ticks), "tick");
  EXPECT_TRUE(handle.running());
  EXPECT_EQ(ticks, 1);  // the first part runs at once
  ASSERT_NE(world.FindObject("CoDelegator"), nullptr);
  world.Step(0.016f);
  world.Step(0.016f);
  // One tick at the start plus one for each of the two steps.
  EXPECT_EQ(ticks, 3);

  CoDelegator::StopRoutine(handle);
  EXPECT_FALSE(handle.running());
  CoDelegator::StopRoutine(handle);  // again: nothing
  world.Step(0.016f);
  EXPECT_EQ(ticks, 3);
}

TEST(CoDelegator, StopsByNameAndRefusesEmptyRoutines) {
  engine::World world;
  engine::LogCapture log;
  int a = 0, b = 0;
  engine::RoutineHandle first = CoDelegator::StartRoutine(Ticker(&a), "load");
  engine::RoutineHandle second = CoDelegator::StartRoutine(Ticker(&b), "other");
  CoDelegator::StopRoutine("load");
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(second.running());
  CoDelegator::StopRoutine("nothing by that name");

  engine::RoutineHandle empty = CoDelegator::StartRoutine(engine::Routine{});
  EXPECT_TRUE(empty.empty());
  // The single error comes from the empty routine; stopping an unknown name logged nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Runs RefDataMgr.Init against a resource root and restores the language table afterwards.
class RefDataMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is static, so it is copied here and put back in TearDown. The resource cache is
    // cleared as well, so that a table loaded from another root cannot be reused.
    saved = RefLanguage::cacheMap;
    RefLanguage::cacheMap.clear();
    engine::Resources::ClearCache();
  }
  void TearDown() override {
    RefLanguage::cacheMap = saved;
    engine::Resources::ClearCache();
  }
  void RunInit() {
    engine::RoutineHandle init = CoDelegator::StartRoutine(RefDataMgr::Init(), "Init");
    // Loading may take several frames. The limit of five turns an Init that does not finish into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 5 && init.running(); ++frame) world.Step(0.016f);
    EXPECT_FALSE(init.running());
  }

  std::map<std::string, RefLanguage, std::less<>> saved;
  engine::World world;
  engine::LogCapture log;
};

TEST_F(RefDataMgrTest, InitLoadsTheShippedLanguageTable) {
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  RunInit();
  EXPECT_GT(RefLanguage::cacheMap.size(), 10u);
  EXPECT_EQ(RefLanguage::cacheMap.at("Wind").CN, "风力");
  EXPECT_EQ(RefDataMgr::pendings, 0);
  const auto entries = log.Entries();
  std::vector<std::string> infos;
  for (const auto& e : entries)
    if (e.level == engine::LogLevel::Info) infos.push_back(e.text);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0], "RefDataMgr Init Start!!!");
  // rfind with position 0 tests for a prefix; the row count after it depends on the table's
  // contents.
  EXPECT_EQ(infos[1].rfind("LoadTable:<language> end !!! cnt:", 0), 0u);
  EXPECT_EQ(infos[2], "RefDataMgr Init End!!!");
}

TEST_F(RefDataMgrTest, MissingTableStillFinishes) {
  engine::Resources::SetRoot(FOUNDATION_FIXTURES);  // no refdata/language here
  RunInit();
  EXPECT_TRUE(RefLanguage::cacheMap.empty());
  // The count must drop on failure too, as Init still runs to its end here.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/language"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RefDataMgr Init End!!!"));
}

TEST_F(RefDataMgrTest, LoadGenericLoadsAtOnce) {
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  // No routine and no world step are involved, so the table is already filled when the call
  // returns.
  RefDataMgr::LoadGeneric(RefLanguage::cacheMap);
  EXPECT_TRUE(RefLanguage::cacheMap.contains("Me"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoadTable:<language> start ..."));
  EXPECT_EQ(RefDataMgr::pendings, 0);
}

}  // namespace
}  // namespace game
