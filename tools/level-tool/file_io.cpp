#include "tools/level-tool/file_io.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace level_tool {

namespace fs = std::filesystem;

bool ReadFile(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

namespace {

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

bool ReplaceFile(const std::string& file, const std::string& text, std::string& error) {
  // A fresh name that nothing else holds (never a link planted beside the file), made beside
  // the file so that the rename stays on one file system.
  std::string pattern = file + ".level-tool-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = fmt::format("cannot make a temporary file beside {}: {}", file, std::strerror(errno));
    return false;
  }
  const std::string temporary(name.data());
  // The text keeps the old file's permissions, or a new file gets what any new file would
  // (mkstemp makes it readable by its owner only).
  struct stat old {};
  mode_t mode = 0;
  if (::stat(file.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const bool kept = ::fchmod(fd, mode) == 0;
  const bool written = WriteAll(fd, text);
  const bool closed = ::close(fd) == 0;
  if (!kept || !written || !closed) {
    error = fmt::format("cannot write {}: {}", temporary, std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    error = fmt::format("cannot replace {}: {}", file, ec.message());
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace level_tool
