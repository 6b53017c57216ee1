// make-sounds: writes the game's generated sounds as WAV files (16-bit PCM, mono, 22050 Hz).
//
//   make-sounds <output root>
//
// Writes <root>/Sound/<name>.wav for the short sounds and <root>/Musice/<name>.wav for the music
// loop. Every sound is synthesised from fixed parameters and a fixed noise seed, so each build
// writes the same bytes; no recorded audio is kept in the repository. Exit code 1 on any
// failure to write, with the reason on stderr.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

// A small deterministic noise source (the same sequence on every platform).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {  // [-1, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// One-pole low-pass filter in place; `cutoff` in Hz.
void LowPass(Samples& s, double cutoff) {
  const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
  double y = 0.0;
  for (double& x : s) {
    y += a * (x - y);
    x = y;
  }
}

void Mix(Samples& into, const Samples& sound, double atSeconds, double gain = 1.0) {
  const std::size_t start = static_cast<std::size_t>(atSeconds * kRate);
  if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0);
  for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += sound[i] * gain;
}

// Peak-normalises to `peak` and fades the last few milliseconds so the file ends at rest.
void Finish(Samples& s, double peak) {
  double max = 0.0;
  for (double x : s) max = std::max(max, std::abs(x));
  if (max > 0.0)
    for (double& x : s) x *= peak / max;
  const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
  for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
}

Samples Tone(double seconds, double frequency, double decay, double attack = 0.002) {
  Samples s = Silence(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t * decay);
    s[i] = std::sin(kTau * frequency * t) * envelope;
  }
  return s;
}

// Seeded noise through the low-pass filter; `cutoff` in Hz.
Samples FilteredNoise(double seconds, std::uint32_t seed, double cutoff) {
  Noise noise(seed);
  Samples s = Silence(seconds);
  for (double& x : s) x = noise.Next();
  LowPass(s, cutoff);
  return s;
}

Samples Burst(double seconds, std::uint32_t seed, double cutoff, double decay) {
  Samples s = FilteredNoise(seconds, seed, cutoff);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::exp(-static_cast<double>(i) / kRate * decay);
  return s;
}

Samples Click() {
  Samples s = Tone(0.05, 1800.0, 120.0, 0.0005);
  Mix(s, Burst(0.02, 11u, 6000.0, 250.0), 0.0, 0.4);
  Finish(s, 0.7);
  return s;
}

Samples Fire() {
  Samples s = Burst(0.45, 23u, 2500.0, 11.0);
  Mix(s, Tone(0.3, 70.0, 14.0), 0.0, 1.2);
  Finish(s, 0.9);
  return s;
}

Samples Hit() {
  Samples s = Tone(0.18, 180.0, 28.0);
  Mix(s, Burst(0.08, 37u, 1800.0, 60.0), 0.0, 0.6);
  Finish(s, 0.8);
  return s;
}

Samples Reload() {
  Samples clack = Tone(0.04, 2600.0, 160.0, 0.0003);
  Mix(clack, Burst(0.03, 41u, 7000.0, 200.0), 0.0, 0.5);
  Samples s = Silence(0.3);
  Mix(s, clack, 0.0);
  Mix(s, clack, 0.18, 0.8);
  Finish(s, 0.7);
  return s;
}

Samples Whoosh() {
  Samples s = FilteredNoise(0.6, 53u, 1200.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double u = static_cast<double>(i) / s.size();
    s[i] *= std::sin(std::numbers::pi * u);
  }
  Finish(s, 0.6);
  return s;
}

Samples Breathe() {
  Samples s = FilteredNoise(1.6, 67u, 500.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double u = static_cast<double>(i) / s.size();
    s[i] *= std::pow(std::sin(std::numbers::pi * u), 2.0);
  }
  Finish(s, 0.4);
  return s;
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Eight bars at 120 beats per minute: a bass line, soft chords and a plucked melody. Every
// note dies away within its bar, so the end joins the start without a click.
Samples MusicLoop() {
  constexpr double beat = 0.5;
  const int roots[] = {57, 53, 60, 55, 57, 53, 55, 52};  // A F C G A F G E
  const int melody[] = {76, 72, 74, 76, 72, 69, 72, 74, 79, 76, 74, 72, 71, 72, 74, 76,
                        76, 72, 74, 76, 77, 76, 74, 72, 74, 72, 71, 69, 68, 69, 71, 72};
  Samples s = Silence(8 * 4 * beat);
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * beat;
    const int root = roots[bar];
    for (int b = 0; b < 4; ++b) Mix(s, Tone(beat * 0.9, Midi(root - 12), 4.0, 0.01), at + b * beat, 0.5);
    const bool minor = root == 57 || root == 52;
    for (int interval : {0, minor ? 3 : 4, 7}) Mix(s, Tone(beat * 3.8, Midi(root + interval), 1.2, 0.05), at, 0.12);
    for (int n = 0; n < 4; ++n) Mix(s, Tone(beat * 0.95, Midi(melody[bar * 4 + n]), 5.0, 0.004), at + n * beat, 0.3);
  }
  s.resize(static_cast<std::size_t>(8 * 4 * beat * kRate));
  Finish(s, 0.6);
  return s;
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "make-sounds: cannot write %s\n", file.string().c_str());
    return false;
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double x : samples) {
    const double clamped = std::clamp(x, -1.0, 1.0);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "make-sounds: failed while writing %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sounds <output root>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  struct Output {
    const char* path;
    std::function<Samples()> make;
  };
  const Output outputs[] = {
      {"Sound/click.wav", Click},   {"Sound/fire.wav", Fire},       {"Sound/hit.wav", Hit},
      {"Sound/reload.wav", Reload}, {"Sound/whoosh.wav", Whoosh},   {"Sound/breathe.wav", Breathe},
      {"Musice/bgm.wav", MusicLoop},
  };
  bool ok = true;
  for (const Output& o : outputs) ok = WriteWav(root / o.path, o.make()) && ok;
  return ok ? 0 : 1;
}
