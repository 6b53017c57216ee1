/*
 * Fills in a clip's length, rate, channel count and frame count from a sound file's headers. WAV
 * files go through one chunk walker that sees its input only through a read-at-offset callback, so
 * the same parser serves bytes in memory and files on disk. Ogg files are opened with stb_vorbis
 * just long enough to ask for their figures. LoadFile picks the route by extension and turns a
 * failure into a log line and a null clip.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

namespace engine {
namespace {

// Reads up to n bytes at an offset; returns how many it got.
using ReadAt = std::function<std::size_t(std::uint64_t offset, std::uint8_t* out, std::size_t n)>;

// Builds the little-endian value byte by byte, so neither host byte order nor alignment matters:
// 44 AC 00 00 gives 44100. The casts come before the shifts to keep a high top byte out of a
// signed int's sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Returns the empty result itself, so a caller can record the reason and leave in one statement.
// error may be null.
std::optional<WavInfo> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

// Walks the chunks until both "fmt " and "data" have been seen, skipping others by their size. The
// values are checked only after the walk, because either chunk may come first.
std::optional<WavInfo> ParseWav(const ReadAt& read, std::uint64_t size, std::string* error) {
  std::uint8_t header[12];
  if (read(0, header, 12) < 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  WavInfo info;
  bool haveFormat = false, haveData = false;
  std::uint64_t dataBytes = 0;
  std::uint64_t offset = 12;
  // The 8 bytes are a chunk's tag and size; with fewer left there is no further chunk to read.
  while (offset + 8 <= size && !(haveFormat && haveData)) {
    std::uint8_t chunk[8];
    if (read(offset, chunk, 8) < 8) break;
    const std::uint64_t chunkSize = U32(chunk + 4);
    const std::uint64_t body = offset + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return Fail(error, "\"fmt \" chunk too short");
      std::uint8_t f[40] = {};
      // Reads at most the 40 bytes f can hold. A longer chunk is still skipped in full, because
      // the offset advances by chunkSize.
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunkSize, sizeof f));
      if (read(body, f, want) < want) return Fail(error, "\"fmt \" chunk cut short");
      info.formatTag = U16(f);
      info.channels = U16(f + 2);
      // Capped at the largest int, as a larger rate would turn negative in the conversion.
      info.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(f + 4), 0x7fffffff));
      info.blockAlign = U16(f + 12);
      info.bitsPerSample = U16(f + 14);
      if (info.formatTag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID
        // The sub-format tag occupies bytes 24 and 25, so at least 26 must have been read.
        if (want < 26) return Fail(error, "extensible \"fmt \" chunk too short");
        info.formatTag = U16(f + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A chunk claiming 0xFFFFFFFF bytes whose body starts at 44 in a 1044-byte file counts as
      // 1000. Only the size is needed; the samples are not read.
      dataBytes = std::min<std::uint64_t>(chunkSize, size > body ? size - body : 0);
      haveData = true;
    }
    // An odd-sized chunk is followed by one padding byte: a body at 20 with size 5 puts the next
    // chunk at 26. The sum is 64-bit, so a huge 32-bit size cannot wrap it back to an earlier
    // chunk.
    offset = body + chunkSize + (chunkSize & 1);
  }
  if (!haveFormat) return Fail(error, "no \"fmt \" chunk");
  if (!haveData) return Fail(error, "no \"data\" chunk");
  if (info.formatTag != 1 && info.formatTag != 3)
    return Fail(error, "unsupported WAV encoding " + std::to_string(info.formatTag));
  if (info.channels < 1) return Fail(error, "no channels");
  if (info.sampleRate < 1) return Fail(error, "sample rate of 0");
  if (info.blockAlign < 1) return Fail(error, "block size of 0");
  // Whole frames only: 1002 bytes at 4 per frame give 250. The checks above rule out dividing by
  // zero here and in the duration.
  info.frames = static_cast<std::int64_t>(dataBytes / static_cast<std::uint64_t>(info.blockAlign));
  info.duration = static_cast<double>(info.frames) / info.sampleRate;
  return info;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> bytes, std::string* error) {
  ReadAt read = [&](std::uint64_t offset, std::uint8_t* out, std::size_t n) -> std::size_t {
    // Past the end it yields 0 bytes and near the end a short count, which ParseWav takes as a
    // truncated file.
    if (offset >= bytes.size()) return 0;
    const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes.size() - offset));
    std::memcpy(out, bytes.data() + offset, got);
    return got;
  };
  return ParseWav(read, bytes.size(), error);
}

std::optional<WavInfo> ReadWavHeader(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!in || ec) return Fail(error, "cannot read the file");
  ReadAt read = [&](std::uint64_t offset, std::uint8_t* out, std::size_t n) -> std::size_t {
    // A read that hit the end of the file leaves the stream's failure bits set, and seeking would
    // then fail, so they are cleared first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount());
  };
  return ParseWav(read, size, error);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency, int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->path = clip->name;
  // Negative lengths become 0, and rate and channels are at least 1. The frame count is then
  // derived from the corrected values: 0.5 s at 44100 gives 22050.
  clip->length = std::max(0.0, lengthSeconds);
  clip->frequency = std::max(1, frequency);
  clip->channels = std::max(1, channels);
  clip->samples = static_cast<std::int64_t>(clip->length * clip->frequency);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
  auto clip = std::make_shared<AudioClip>();
  clip->file = file;
  const std::string ext = file.extension().string();
  // The comparison is exact, so an upper-case extension matches neither branch and ends at the
  // last error.
  if (ext == ".wav") {
    std::string error;
    auto info = ReadWavHeader(file, &error);
    if (!info) {
      log::Error("AudioClip: '{0}' is not a readable WAV file ({1})", file.string(), error);
      return nullptr;
    }
    clip->format = AudioFileFormat::Wav;
    clip->length = info->duration;
    clip->frequency = info->sampleRate;
    clip->channels = info->channels;
    clip->samples = info->frames;
    return clip;
  }
  if (ext == ".ogg") {
    int vorbisError = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &vorbisError, nullptr);
    if (!v) {
      log::Error("AudioClip: '{0}' is not a readable Ogg Vorbis file (error {1})", file.string(), vorbisError);
      return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    clip->format = AudioFileFormat::Ogg;
    clip->frequency = static_cast<int>(info.sample_rate);
    clip->channels = info.channels;
    clip->samples = stb_vorbis_stream_length_in_samples(v);
    // A rate of 0 gives length 0 instead of a division by zero.
    clip->length = clip->frequency > 0 ? static_cast<double>(clip->samples) / clip->frequency : 0.0;
    // The handle is ours to close once the figures are copied out; a failed open returned null and
    // left nothing to close.
    stb_vorbis_close(v);
    return clip;
  }
  log::Error("AudioClip: '{0}' is not a .wav or .ogg file", file.string());
  return nullptr;
}

}  // namespace engine
