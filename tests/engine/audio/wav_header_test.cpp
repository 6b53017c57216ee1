// WAV headers: the durations the null backend relies on, and the files we refuse.
#include "engine/audio/audio_clip.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 0xFFFE is written as FE FF.
void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}
// Copies exactly four characters, so shorter tags must be padded with spaces, as in "fmt ".
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A declaredSize of 0 means the body's real size; any other value is written as given, which lets
// a test build a header that disagrees with its data.
void Chunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t declaredSize = 0) {
  PutTag(b, tag);
  Put32(b, declaredSize ? declaredSize : static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  // RIFF chunks start on even offsets. The padding byte is not counted in the size field: a 7-byte
  // body declares 7 and takes up 8.
  if (body.size() % 2) b.push_back(0);
}

// Builds the 16-byte format body. A negative blockAlign means it is derived, for example 2
// channels × 16 bits / 8 = 4; 0 or more is written as it stands, so that 0 can be tested too.
Bytes Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
  if (blockAlign < 0) blockAlign = channels * bits / 8;
  Bytes f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, static_cast<std::uint32_t>(rate));
  Put32(f, static_cast<std::uint32_t>(rate * blockAlign));
  Put16(f, blockAlign);
  Put16(f, bits);
  return f;
}

// Extends the 16 bytes of Fmt by 24 to the 40-byte extensible form, where 0xFFFE in the tag field
// says that the real encoding is in the sub-format GUID.
Bytes Extensible(int subTag, int channels, int rate, int bits) {
  Bytes f = Fmt(0xFFFE, channels, rate, bits);
  Put16(f, 22);       // extension size
  Put16(f, bits);     // valid bits
  Put32(f, 0);        // channel mask
  Put16(f, subTag);   // the GUID starts with the real tag
  // Fills the rest of the 16-byte GUID with zeros; only its first two bytes carry the tag.
  f.insert(f.end(), 14, 0);
  return f;
}

// The RIFF size covers "WAVE" and all the chunks, padding included, but not the 8 bytes of the
// RIFF tag and the size itself.
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const auto& [tag, data] : chunks) Chunk(body, tag, data);
  Bytes file;
  PutTag(file, "RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Parentheses matter here: braces would make a two-element list instead of a run of zeros.
Bytes Silence(std::size_t bytes) { return Bytes(bytes, 0); }

// One valid file with the values the parser must report. The frame count is data bytes / block
// size, and the duration is frames / rate.
struct WavCase {
  const char* name;
  Bytes file;
  int channels;
  int rate;
  int bits;
  std::int64_t frames;
  double duration;
};

class WavHeaders : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavHeaders, ReadTheFormatAndDuration) {
  const WavCase& c = GetParam();
  std::string error;
  // The ASSERT below ends the test on an empty result, so the later dereferences are valid.
  auto info = ParseWavHeader(c.file, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->channels, c.channels);
  EXPECT_EQ(info->sampleRate, c.rate);
  EXPECT_EQ(info->bitsPerSample, c.bits);
  EXPECT_EQ(info->frames, c.frames);
  EXPECT_NEAR(info->duration, c.duration, 1e-9);
}

// Built by hand because Riff always declares real sizes. The 1000 bytes present at 2 bytes per
// frame give the 500 frames and 0.0625 seconds expected of it.
Bytes TruncatedData() {
  // Declares 8000 bytes of data but the file holds 1000 (a download cut short).
  Bytes body;
  PutTag(body, "WAVE");
  Chunk(body, "fmt ", Fmt(1, 1, 8000, 16));
  Chunk(body, "data", Silence(1000), 8000);
  Bytes file;
  PutTag(file, "RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Pcm, WavHeaders,
    ::testing::Values(
        WavCase{"Pcm16Mono", Riff({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Silence(44100 * 2)}}), 1, 44100, 16, 44100,
                1.0},
        WavCase{"Pcm16Stereo", Riff({{"fmt ", Fmt(1, 2, 22050, 16)}, {"data", Silence(22050 * 4 / 2)}}), 2, 22050, 16,
                11025, 0.5},
        WavCase{"Pcm8Mono", Riff({{"fmt ", Fmt(1, 1, 11025, 8)}, {"data", Silence(11025 * 3)}}), 1, 11025, 8,
                11025 * 3, 3.0},
        WavCase{"Float32Stereo", Riff({{"fmt ", Fmt(3, 2, 48000, 32)}, {"data", Silence(48000 * 8 / 4)}}), 2, 48000,
                32, 12000, 0.25},
        WavCase{"Extensible24", Riff({{"fmt ", Extensible(1, 2, 48000, 24)}, {"data", Silence(6 * 4800)}}), 2, 48000,
                24, 4800, 0.1},
        WavCase{"ListChunkFirstAndOddPadding",
                Riff({{"LIST", Silence(7)}, {"fmt ", Fmt(1, 1, 8000, 16)}, {"junk", Silence(3)},
                      {"data", Silence(1600)}}),
                1, 8000, 16, 800, 0.1},
        WavCase{"DataBeforeFormat", Riff({{"data", Silence(800)}, {"fmt ", Fmt(1, 1, 8000, 8)}}), 1, 8000, 8, 800,
                0.1},
        WavCase{"TruncatedData", TruncatedData(), 1, 8000, 16, 500, 0.0625},
        WavCase{"EmptyData", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", {}}}), 1, 8000, 16, 0, 0.0}),
    [](const ::testing::TestParamInfo<WavCase>& wav) { return std::string(wav.param.name); });

// The reason is a fragment that the error message must contain, not the whole message.
struct BadCase {
  const char* name;
  Bytes file;
  const char* reason;
};

class BadWavHeaders : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWavHeaders, AreRefusedWithAReason) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(ParseWavHeader(c.file, &error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// Overwrites the four bytes after the RIFF tag and size, where "WAVE" stands, and leaves the rest
// of the file valid.
Bytes NotWave() {
  Bytes b = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Silence(16)}});
  std::memcpy(b.data() + 8, "AVI ", 4);
  return b;
}

// Adpcm and NoChannels pass their block size explicitly, because the derived one would be 0 (1 × 4
// / 8 in integers, and 0 × 16 / 8) and the file would then have a second fault. ShortFormat has 10
// bytes where the basic format needs 16.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadWavHeaders,
    ::testing::Values(BadCase{"Empty", {}, "not a RIFF/WAVE"},
                      BadCase{"OggBytes", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE"},
                      BadCase{"NotWave", NotWave(), "not a RIFF/WAVE"},
                      BadCase{"NoFormat", Riff({{"data", Silence(16)}}), "no \"fmt \""},
                      BadCase{"NoData", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}}), "no \"data\""},
                      BadCase{"ShortFormat", Riff({{"fmt ", Silence(10)}, {"data", Silence(16)}}), "too short"},
                      BadCase{"Adpcm", Riff({{"fmt ", Fmt(2, 1, 8000, 4, 256)}, {"data", Silence(512)}}),
                              "unsupported WAV encoding 2"},
                      BadCase{"NoChannels", Riff({{"fmt ", Fmt(1, 0, 8000, 16, 2)}, {"data", Silence(16)}}),
                              "no channels"},
                      BadCase{"ZeroRate", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", Silence(16)}}), "sample rate"},
                      BadCase{"ZeroBlock", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 0)}, {"data", Silence(16)}}),
                              "block size"}),
    [](const ::testing::TestParamInfo<BadCase>& bad) { return std::string(bad.param.name); });

// Clips by resource path from the two sound folders.
class ClipFiles : public ::testing::Test {
 protected:
  // Saves the global resource roots before replacing them. The random suffix keeps separate runs
  // out of each other's folders.
  void SetUp() override {
    previous_ = Resources::Roots();
    root_ = std::filesystem::temp_directory_path() / ("longshot-audio-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_ / "Sound");
    std::filesystem::create_directories(root_ / "Musice");
    Resources::SetRoot(root_);
    RegisterAudioAssets();
  }
  // Puts the saved roots back in their old order; front() requires that there was at least one.
  // The error_code overload stops a failed delete from throwing.
  void TearDown() override {
    Resources::SetRoot(previous_.front());
    for (std::size_t i = 1; i < previous_.size(); ++i) Resources::AddRoot(previous_[i]);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Binary mode keeps byte values from being translated as line ends. The temporary stream closes
  // at the end of the statement, so the file is complete before a test loads it. The folder must
  // already exist.
  void Write(const std::string& relative, const Bytes& bytes) {
    std::ofstream(root_ / relative, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path root_;

 private:
  std::vector<std::filesystem::path> previous_;
};

// The click has 4410 bytes, so 2205 frames at 22050 per second, or 0.1 seconds; the theme has
// 352800 bytes at 4 per frame, or 2 seconds.
TEST_F(ClipFiles, LoadFromSoundAndMusiceFolders) {
  Write("Sound/click.wav", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", Silence(22050 * 2 / 10)}}));
  Write("Musice/theme.wav", Riff({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", Silence(44100 * 4 * 2)}}));
  auto click = Resources::Load<AudioClip>("Sound/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name, "click");
  EXPECT_NEAR(click->length, 0.1, 1e-9);
  EXPECT_EQ(click->format, AudioFileFormat::Wav);
  EXPECT_EQ(click->file, root_ / "Sound/click.wav");
  auto theme = Resources::Load<AudioClip>("Musice/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->channels, 2);
  EXPECT_NEAR(theme->length, 2.0, 1e-9);
  // A second load returns the same clip object, not an equal copy.
  EXPECT_EQ(Resources::Load<AudioClip>("Sound/click"), click);
}

TEST_F(ClipFiles, MissingClipsAreNullAndBrokenOnesLogged) {
  EXPECT_EQ(Resources::Load<AudioClip>("Sound/none"), nullptr);
  Write("Sound/broken.wav", Bytes{'R', 'I', 'F', 'F'});
  Write("Sound/broken2.ogg", Bytes{'O', 'g', 'g', 'S', 1, 2, 3});
  for (const char* path : {"Sound/broken", "Sound/broken2"}) {
    // A new capture for each path, so the count of exactly one error applies to that file alone.
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
  }
}

// The frame count comes from the 1000 bytes present, giving 500, not from the declared 8000, which
// would give 4000. A file that does not exist gives an empty result.
TEST_F(ClipFiles, LongFilesReadOnlyTheirHeaders) {
  // A header that declares far more data than is present is still read from the file as is.
  Bytes b = TruncatedData();
  Write("Sound/cut.wav", b);
  std::string error;
  auto info = ReadWavHeader(root_ / "Sound/cut.wav", &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->frames, 500);
  EXPECT_FALSE(ReadWavHeader(root_ / "Sound/absent.wav", &error));
}

}  // namespace
}  // namespace engine
