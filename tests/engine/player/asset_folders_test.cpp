// Where the game finds its assets: installed, in a build folder, or given with --assets.
#include "engine/player/asset_folders.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::AssetSearch;
using engine::LocateAssetFolders;

// A throw-away prefix: <root>/bin holds the "executable", <root>/share/longshot the installed
// assets, <root>/src/assets and <root>/build/assets a development tree.
class AssetFoldersTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share files. Clearing it
  // first removes what an interrupted run left behind, and bin has to exist before WriteList,
  // because a file stream creates no folders.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("longshot-asset-folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(bin());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path bin() const { return root_ / "bin"; }
  fs::path installed() const { return root_ / "share" / "longshot"; }
  fs::path source() const { return root_ / "src" / "assets"; }
  fs::path built() const { return root_ / "build" / "assets"; }

  // The scenes subfolder is what makes a folder count as an install; share/longshot alone is
  // refused further down.
  void Install() { fs::create_directories(installed() / "scenes"); }
  // Only the source folder gets scenes. The build folder is accepted without them as long as it is
  // not first in the list.
  void MakeDevelopmentTree() {
    fs::create_directories(source() / "scenes");
    fs::create_directories(built());
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before a lookup reads it.
  void WriteList(const std::string& text) { std::ofstream(bin() / engine::kDevelopmentAssetList) << text; }

  fs::path root_;
};

using Roots = std::vector<fs::path>;

TEST_F(AssetFoldersTest, InstalledGameReadsShareBesideItsBinFolder) {
  Install();
  auto found = LocateAssetFolders({.executableFolder = bin()});
  EXPECT_EQ(found.roots, Roots{installed()});
  EXPECT_EQ(found.error, "");
}

TEST_F(AssetFoldersTest, BuildFolderReadsTheListedFoldersInOrder) {
  MakeDevelopmentTree();
  // The first line ends in \r\n and the second in \n; a carriage return left on the path would
  // make it name another folder.
  WriteList(source().string() + "\r\n" + built().string() + "\n");
  EXPECT_EQ(LocateAssetFolders({.executableFolder = bin()}).roots, (Roots{source(), built()}));
}

TEST_F(AssetFoldersTest, InstalledAssetsWinOverALeftoverList) {
  Install();
  MakeDevelopmentTree();
  WriteList(source().string() + "\n" + built().string() + "\n");
  // The list is a fallback: once the install is found, its folders are not even appended.
  EXPECT_EQ(LocateAssetFolders({.executableFolder = bin()}).roots, Roots{installed()});
}

TEST_F(AssetFoldersTest, AssetsOptionComesFirstAndTheFoundFoldersFollow) {
  const fs::path mine = root_ / "mine";
  fs::create_directories(mine);
  Install();
  // The values go in by position, override first and executable folder second. The override needs
  // no scenes subfolder here; it only has to exist.
  EXPECT_EQ(LocateAssetFolders({mine, bin()}).roots, (Roots{mine, installed()}));
  // Nothing else found: the option alone is enough.
  EXPECT_EQ(LocateAssetFolders({.override = mine}).roots, Roots{mine});
}

// Every way of finding nothing is an error that says where the game looked.
TEST_F(AssetFoldersTest, NothingUsableIsAnErrorNamingWhereItLooked) {
  MakeDevelopmentTree();
  fs::create_directories(installed());   // share/longshot without scenes is not an install
  struct Case {
    const char* name;
    std::string list;   // the build's list, or nothing
    std::string expectedError;
  };
  const std::string looked = "no assets found: expected " + installed().string() + " or " +
                             (bin() / engine::kDevelopmentAssetList).string();
  // The last case lists the same two folders that work elsewhere, only swapped, so the order alone
  // makes it fail.
  const Case cases[] = {
      {"no list", "", looked},
      {"list names moved folders", (root_ / "gone").string() + "\n", looked},
      {"relative paths", "src/assets\nbuild/assets\n", looked},
      {"first folder has no scenes", built().string() + "\n" + source().string() + "\n", looked},
  };
  for (const Case& c : cases) {
    // Removes the previous case's list so that "no list" really means no file. Removing a file
    // that is not there is no error, which the first pass relies on.
    fs::remove(bin() / engine::kDevelopmentAssetList);
    if (!c.list.empty()) WriteList(c.list);
    auto found = LocateAssetFolders({.executableFolder = bin()});
    EXPECT_TRUE(found.roots.empty()) << c.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after the two places.
    EXPECT_EQ(found.error.rfind(c.expectedError, 0), 0u) << c.name << ": " << found.error;
  }
  EXPECT_EQ(LocateAssetFolders({}).error,
            "no assets found (the executable's folder is unknown); give the folder with --assets DIR");
  // A missing override gets its own message, not the general one about the places searched.
  EXPECT_EQ(LocateAssetFolders({root_ / "missing", bin()}).error, "no asset folder at " + (root_ / "missing").string());
}

}  // namespace
