#include "engine/core/whole_file.h"

#include <fstream>

namespace engine {
namespace {

template <class Bytes>
bool ReadInPieces(const std::filesystem::path& file, Bytes& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // A byte-by-byte copy through stream iterators cost more than reading the headers of every
  // picture the menu names.
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0)
    out.insert(out.end(), piece, piece + in.gcount());
  return true;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) { return ReadInPieces(file, out); }

bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
  return ReadInPieces(file, out);
}

}  // namespace engine
