/*
 * Exercises the LocalAssetMgr singleton against fixture resources and a scratch folder. One group
 * of tests loads assets by kind and checks the path each loader builds; the other writes, reads
 * and lists files, mostly below EditorFilePath. The manager, the resource cache and the template
 * library outlive a single test, so SetUp and TearDown reset them around each one. Failures are
 * checked by the null or false result and often also by the message in the captured log.
 */
#include "game/foundation/local_asset_mgr.h"

#include "engine/core/log.h"
#include "engine/render/register.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class LocalAssetMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderAssets();
    engine::Resources::SetRoot(FOUNDATION_FIXTURES);
    // Both caches are emptied so that assets provided or loaded by another test cannot satisfy a
    // load here.
    engine::Resources::ClearCache();
    engine::TemplateLibrary::Clear();
    // The process id keeps test processes running side by side out of each other's files.
    scratch = fs::path(::testing::TempDir()) / ("foundation_assets_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    saved = mgr().EditorFilePath;
    // The folder is only named here, not created, which lets tests see whether a call creates it.
    mgr().EditorFilePath = (scratch / "streaming" / "Editor").string();
  }
  void TearDown() override {
    mgr().EditorFilePath = saved;
    fs::remove_all(scratch);
    engine::Resources::ClearCache();
    engine::TemplateLibrary::Clear();
  }
  static LocalAssetMgr& mgr() { return LocalAssetMgr::Instance(); }
  // Reads the bytes directly, so what was written is checked without relying on the manager's own
  // LoadFile.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  engine::World world;
  // A member, so it is already capturing when SetUp runs; tests that count messages clear it
  // first.
  engine::LogCapture log;
  fs::path scratch;
  std::string saved;
};

TEST_F(LocalAssetMgrTest, LoadRefDataCallsBackInEveryCase) {
  int calls = 0;
  std::shared_ptr<engine::TextAsset> got;
  mgr().Load_RefData("sample", [&](std::shared_ptr<engine::TextAsset> asset) {
    ++calls;
    got = std::move(asset);
  });
  // The result is there as soon as the call returns: the callback runs inside Load_RefData, not in
  // a later frame.
  ASSERT_NE(got, nullptr);
  EXPECT_NE(got->text.find("Start"), std::string::npos);

  mgr().Load_RefData("absent", [&](std::shared_ptr<engine::TextAsset> asset) {
    ++calls;
    got = std::move(asset);
  });
  // The failed load still calls back, with null, which overwrites the asset from the first call; a
  // caller waiting on the callback is not left hanging.
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/absent"));
}

TEST_F(LocalAssetMgrTest, TemplateLoaders) {
  engine::SceneObject* main = mgr().Load_UI("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->name(), "Main");

  // A text resource at the path is not a template object.
  EXPECT_EQ(mgr().Load_UI("Text"), nullptr);
  // The logged path shows that Load_UI puts "ui/Win_" in front of the name it is given.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed UIPrb_Local from ui/Win_Text"));

  // These loaders share one signature, so a pointer to member lets one loop check the path and
  // message of each.
  struct Case {
    engine::SceneObject* (LocalAssetMgr::*load)(std::string_view);
    const char* message;
  };
  const Case cases[] = {
      {&LocalAssetMgr::Load_Prefab, "Failed Load_UIPrefab from Prefab/x"},
      {&LocalAssetMgr::Load_UIPrefab, "Failed Load_UIPrefab from ui/Prefab/x"},
      {&LocalAssetMgr::Load_Avatar, "Failed Load_UIPrefab from Atlas/Avatar/x"},
      {&LocalAssetMgr::Load_Anim, "Failed Load_Anim from Atlas/Anim/x"},
  };
  for (const auto& c : cases) {
    // Cleared for each loader, so the count of one below belongs to this call alone.
    log.Clear();
    EXPECT_EQ((mgr().*c.load)("x"), nullptr) << c.message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
  }
}

TEST_F(LocalAssetMgrTest, SpriteOfTheAvatarPackSharesTheAvatarPath) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
  // Provide registers the sprite under the path directly, so no image file is needed.
  engine::Resources::Provide<engine::Sprite>("Atlas/Avatar/a1", sprite);
  EXPECT_EQ(mgr().Load_UISprite("Avatar", "a1"), sprite);
  EXPECT_EQ(mgr().Load_Avatar("a1"), nullptr);  // the same path, but asked for as a template

  EXPECT_EQ(mgr().Load_UISprite("Avatar", "a2"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/Avatar/a2, failed!"));
}

TEST_F(LocalAssetMgrTest, MusicComesFromTheSoundFolder) {
  auto clip = std::make_shared<engine::AudioClip>();
  engine::Resources::Provide<engine::AudioClip>("Sound/click", clip);
  EXPECT_EQ(mgr().Load_Music("click"), clip);
  EXPECT_EQ(mgr().Load_Music("absent"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_Music from Sound/absent"));
}

TEST_F(LocalAssetMgrTest, LoadSceneLogsAndAsksTheWorld) {
  mgr().Load_Scene("Level");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Load_Scene : Level"));
  // The call only requests the scene: the load is still pending when it returns.
  EXPECT_TRUE(world.sceneLoadPending());
}

TEST_F(LocalAssetMgrTest, DataFileRoundTrip) {
  ASSERT_TRUE(mgr().CreateOrOpenFile("level1", "数据 one"));
  ASSERT_TRUE(mgr().CreateOrOpenFile("level1", "replaced"));
  // The second write replaced the first rather than adding to it, and the manager appended both
  // the ".dp" ending and a line feed.
  EXPECT_EQ(Read(fs::path(mgr().EditorFilePath) / "level1.dp"), "replaced\n");

  std::string text;
  EXPECT_TRUE(mgr().LoadFile(mgr().EditorFilePath, "level1", [&](std::string t) { text = std::move(t); }));
  EXPECT_EQ(text, "replaced\n");

  bool called = false;
  EXPECT_FALSE(mgr().LoadFile(mgr().EditorFilePath, "absent", [&](std::string) { called = true; }));
  // Unlike Load_RefData, LoadFile skips the callback on failure and answers through its return
  // value.
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read"));
}

TEST_F(LocalAssetMgrTest, NamesMayNotLeaveTheEditorFolder) {
  // Covers parent steps, both kinds of slash, an absolute path, empty and dot names, a trailing
  // ".." and a drive prefix.
  const char* names[] = {"..", "../escape", "a/b", "a\\b", "/tmp/abs", "", ".", "x..", "C:evil"};
  engine::Texture texture(1, 1, engine::Color::White());
  for (const char* name : names) {
    log.Clear();
    EXPECT_FALSE(mgr().CreateOrOpenFile(name, "x")) << name;
    EXPECT_FALSE(mgr().CreatPng(name, texture)) << name;
    // One refusal from each of the two writers.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << name;
    EXPECT_TRUE(log.Contains("refused file name")) << name;
  }
  EXPECT_FALSE(fs::exists(scratch / "streaming" / "escape.dp"));
  // SetUp did not create the folder, so its absence shows that the name is checked before any
  // directory is made.
  EXPECT_FALSE(fs::exists(fs::path(mgr().EditorFilePath)));  // nothing was even created
}

TEST_F(LocalAssetMgrTest, WithoutAStreamingFolderNothingIsWritten) {
  mgr().EditorFilePath.clear();
  EXPECT_FALSE(mgr().CreateOrOpenFile("ok", "x"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Editor folder"));
}

TEST_F(LocalAssetMgrTest, PngRoundTripKeepsRowsTheRightWayUp) {
  engine::Texture texture(2, 2, engine::Color::Black());
  const engine::Color red{1, 0, 0, 1};
  // A single red corner makes the picture differ top from bottom: if only saving or only loading
  // flipped the rows, red would turn up at (0, 1).
  texture.SetPixel(0, 0, red);  // bottom-left
  ASSERT_TRUE(mgr().CreatPng("shot", texture));
  std::shared_ptr<engine::Texture> loaded;
  // LoadPng takes the name with its ending, whereas CreatPng adds ".png" itself.
  ASSERT_TRUE(mgr().LoadPng(mgr().EditorFilePath, "shot.png", [&](std::shared_ptr<engine::Texture> t) { loaded = t; }));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 2);
  EXPECT_EQ(loaded->GetPixel(0, 0), red);
  EXPECT_EQ(loaded->GetPixel(1, 1), engine::Color::Black());

  EXPECT_FALSE(mgr().LoadPng(mgr().EditorFilePath, "absent.png", [](std::shared_ptr<engine::Texture>) {}));
}

TEST_F(LocalAssetMgrTest, ListingsCreateTheFolderAndOrderPngBeforeJpg) {
  const fs::path folder = scratch / "shots";
  // Listing a folder that does not exist yields an empty list and creates it, as the next line
  // checks.
  EXPECT_TRUE(mgr().GetAllPng(folder.string(), SearchOption::TopDirectoryOnly).empty());
  EXPECT_TRUE(fs::is_directory(folder));

  fs::create_directories(folder / "sub");
  // The contents are no real images, so the listing goes by file name alone; f.dpx makes sure that
  // ".dp" must match the whole ending.
  for (const char* name : {"b.jpg", "a.png", "c.dp", "sub/d.dp", "sub/e.png", "f.dpx"}) std::ofstream(folder / name) << "x";
  auto names = [](const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(fs::path(f).filename().string());
    return out;
  };
  EXPECT_THAT(names(mgr().GetAllPng(folder.string(), SearchOption::TopDirectoryOnly)), ElementsAre("a.png", "b.jpg"));
  // The ending outranks the folder: e.png from the subfolder still comes before b.jpg from the
  // top.
  EXPECT_THAT(names(mgr().GetAllPng(folder.string(), SearchOption::AllDirectories)),
              ElementsAre("a.png", "e.png", "b.jpg"));
  EXPECT_THAT(names(mgr().GetAllDP(folder.string(), SearchOption::TopDirectoryOnly)), ElementsAre("c.dp"));
  EXPECT_THAT(names(mgr().GetAllDP(folder.string(), SearchOption::AllDirectories)), ElementsAre("c.dp", "d.dp"));
}

TEST_F(LocalAssetMgrTest, InitKeepsAUsablePath) {
  const std::string before = mgr().EditorFilePath;
  mgr().Init();
  EXPECT_EQ(mgr().EditorFilePath, before);  // "/" is already this platform's separator
  EXPECT_TRUE(mgr().CreateOrOpenFile("after_init", "x"));
}

}  // namespace
}  // namespace game
