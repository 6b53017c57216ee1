// AudioClip: a sound asset — what is known about it without playing it.
//
// Loaded with Resources::Load<AudioClip>("Sound/click") or ("Musice/theme") from a .wav or .ogg
// file. Loading reads only the header (WAV: the "fmt " and "data" chunks; OGG: the stream's
// info and length through stb_vorbis), so the duration is known headless; the sound itself is
// left in `file` for a playing backend to open. Times are seconds.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class AudioFileFormat { None, Wav, Ogg };

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::AudioFileFormat, {engine::AudioFileFormat::None, "None"},
                    {engine::AudioFileFormat::Wav, "Wav"}, {engine::AudioFileFormat::Ogg, "Ogg"});

namespace engine {

class AudioClip : public Asset {
 public:
  double length = 0;        // duration, seconds
  int frequency = 0;        // samples per second per channel
  int channels = 0;
  std::int64_t samples = 0; // sample frames (one per channel each)
  AudioFileFormat format = AudioFileFormat::None;
  std::filesystem::path file;  // empty for clips made in code

  // A clip with no file (generated sounds, tests).
  static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100,
                                           int channels = 1);
  // Reads the header of a .wav or .ogg file; null (logged) if it is not a sound we can read.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
};

// What a WAV header says.
struct WavInfo {
  int formatTag = 0;       // 1 integer PCM, 3 IEEE float (WAVE_FORMAT_EXTENSIBLE is resolved)
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;      // bytes per sample frame
  std::int64_t frames = 0;
  double duration = 0;     // frames / sampleRate
};

// Parses a RIFF/WAVE header from the start of a file. Chunks may come in any order and be
// padded to even sizes; a "data" chunk longer than the bytes present (a stream cut short or
// written with an unknown size) counts what is there. Null with the reason in *error for
// anything else: not RIFF/WAVE, no "fmt " or "data" chunk, encodings other than PCM or float,
// zero channels, rate or block size.
std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// The same from a file, reading only the headers however long the sound is.
std::optional<WavInfo> ReadWavHeader(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
