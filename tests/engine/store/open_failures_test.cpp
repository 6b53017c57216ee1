// A healthy save that cannot be used as it stands (full disk, read-only file or folder, a path
// SQLite refuses, I/O errors) is never moved aside or changed: the game runs on a copy in memory
// and says, once, that progress will not be saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "fault_vfs.h"
#include "store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::AsideFiles;
using testing::Fault;
using testing::FaultVfs;
using testing::ReadBytes;
using testing::TempFolderTest;
using testing::WriteBytes;

// Everything the player's next start must find untouched, and what a fallback store must show.
class StoreOpenFailure : public TempFolderTest {
 protected:
  // A store with progress in it, closed cleanly: the file alone holds everything.
  void WriteHealthySave(const fs::path& file) {
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("PlayerGold", 1500);
    store->SetString("Name", "Ann");
  }

  // Failures of the fallback, or "" when the store behaves as it should. The bytes are compared
  // unless bytes_before is null (the caller compares them).
  static std::string CheckFallback(const fs::path& file, const std::string* bytes_before,
                                   bool values_expected) {
    std::string failures;
    auto fail = [&](const std::string& what) { failures += what + "; "; };
    {
      LogCapture log;
      auto store = KeyValueStore::Open(file);
      if (!store) return "no store at all";
      if (!store->file().empty()) fail("a fallback store claims the file " + store->file().string());
      const int gold = store->GetInt("PlayerGold", -1);
      if (values_expected && gold != 1500) fail("saved gold not loaded: " + std::to_string(gold));
      if (!values_expected && gold != -1) fail("unexpected gold " + std::to_string(gold));
      store->SetInt("PlayerGold", 7);  // the session goes on in memory
      if (store->GetInt("PlayerGold") != 7) fail("the session's own write is not readable");
      store->Save();

      std::size_t errors = 0;
      for (const LogEntry& entry : log.Entries()) {
        if (entry.level != LogLevel::Error) continue;
        ++errors;
        if (entry.text.find("will not be saved") == std::string::npos)
          fail("error line does not say progress is not saved: " + entry.text);
        if (entry.text.find("corrupt") != std::string::npos)
          fail("a good file is called corrupt: " + entry.text);
      }
      if (errors != 1) fail(std::to_string(errors) + " error lines instead of one");
    }
    if (!AsideFiles(file).empty()) fail("the file was moved aside");
    if (!fs::exists(file)) fail("the file is gone");
    else if (bytes_before && ReadBytes(file) != *bytes_before) fail("the file was changed");
    return failures;
  }
};

TEST_F(StoreOpenFailure, FileSystemFaultsNeverMoveAHealthySaveAside) {
  struct Case {
    const char* name;
    Fault fault;
    bool values_loaded;
  };
  const Case cases[] = {
      {"disk full creating the shared-memory index", Fault::kSharedMemoryFull, true},
      {"read-only mount", Fault::kReadOnlyMount, true},
      {"read errors", Fault::kReadError, false},
      {"file cannot be opened", Fault::kCannotOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Path(std::string(c.name) + ".db");
    WriteHealthySave(file);
    const std::string before = ReadBytes(file);
    {
      FaultVfs fault(c.fault);
      EXPECT_EQ(CheckFallback(file, &before, c.values_loaded), "");
    }
    auto healed = KeyValueStore::Open(file);  // the fault is gone: the progress is all there
    ASSERT_NE(healed, nullptr);
    EXPECT_EQ(healed->GetInt("PlayerGold"), 1500);
    EXPECT_EQ(healed->GetString("Name"), "Ann");
  }
}

TEST_F(StoreOpenFailure, APathLongerThanSqliteAcceptsIsLeftAlone) {
  fs::path folder = folder_;
  while (folder.string().size() < 700) folder /= std::string(60, 'd');
  fs::create_directories(folder);
  const fs::path source = Path("source.db");
  WriteHealthySave(source);
  const fs::path file = folder / "prefs.db";
  fs::copy_file(source, file);
  const std::string before = ReadBytes(file);
  EXPECT_EQ(CheckFallback(file, &before, false), "");
}

TEST_F(StoreOpenFailure, ADataFolderThatIsAFileGivesAStoreInMemory) {
  WriteBytes(Path("plain"), "not a folder");
  LogCapture log;
  auto store = KeyValueStore::Open(Path("plain/prefs.db"));
  ASSERT_NE(store, nullptr);
  store->SetInt("PlayerGold", 3);
  EXPECT_EQ(store->GetInt("PlayerGold"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, Path("plain").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "will not be saved"));
  EXPECT_EQ(ReadBytes(Path("plain")), "not a folder");
}

// File modes bind only a user without root's rights: the check runs in a child process that
// gives them up when it has them. Returns the child's failures.
std::string RunWithoutRoot(const std::function<std::string()>& check) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipe_fds[0]);
    std::string failures;
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setresgid(kNobody, kNobody, kNobody) != 0 ||
                           setresuid(kNobody, kNobody, kNobody) != 0)) {
      failures = "could not give up root";
    } else {
      failures = check();
    }
    [[maybe_unused]] ssize_t written = write(pipe_fds[1], failures.data(), failures.size());
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string failures;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, n);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) failures += "the check crashed";
  return failures;
}

TEST_F(StoreOpenFailure, ReadOnlyOrUnreadableFilesAndFoldersAreNeverMovedAside) {
  struct Case {
    const char* name;
    fs::perms file_mode;
    bool folder_writable;
    bool values_loaded;
  };
  const Case cases[] = {
      {"file mode 0444", fs::perms(0444), true, true},
      {"file mode 0000", fs::perms(0), true, false},
      {"read-only folder", fs::perms(0666), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Path(c.name);
    fs::create_directory(folder);
    const fs::path file = folder / "prefs.db";
    WriteHealthySave(file);
    const std::string before = ReadBytes(file);
    fs::permissions(folder_, fs::perms(0755));
    fs::permissions(folder, c.folder_writable ? fs::perms(0777) : fs::perms(0555));
    fs::permissions(file, c.file_mode);
    EXPECT_EQ(RunWithoutRoot([&] { return CheckFallback(file, nullptr, c.values_loaded); }), "");
    fs::permissions(folder, fs::perms(0755));
    fs::permissions(file, fs::perms(0644));
    EXPECT_TRUE(AsideFiles(file).empty());
    EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
  }
}

}  // namespace
}  // namespace engine
