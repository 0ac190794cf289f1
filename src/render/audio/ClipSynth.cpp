/*
 * Synthesises mono clips from sine waves and noise. generate() lowercases the name, make() picks a
 * generator by the words found in it, and limited() scales down a result that is too loud. The
 * generators share one pattern: a buffer of fixed length in seconds, filled sample by sample from
 * the time t, with exponential decays or linear ramps shaping the loudness. Noise starts from a
 * fixed state in each generator that uses it, which keeps the output repeatable.
 */
#include "render/audio/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace render {

namespace {

constexpr float kTwoPi = 6.28318530718f;

class Noise {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xFFFF) / 32767.5f - 1.0f;
  }

 private:
  uint32_t state_ = 0x9E3779B9u;
};

bool has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return name.find(w) != std::string::npos; });
}

// A silent buffer of the given length plus its rate; t() turns a sample index into seconds, so
// 22050 at 44100 Hz is 0.5.
struct Writer {
  std::vector<float> samples;
  int rate;
  Writer(float seconds, int sampleRate) : samples(size_t(seconds * float(sampleRate)), 0.0f), rate(sampleRate) {}
  float t(size_t i) const { return float(i) / float(rate); }
};

std::vector<float> gunshot(int rate) {
  Writer w(0.7f, rate);
  Noise n;
  float low = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    // Each step moves 8% of the way to the new noise value. The share is per sample, so a higher
    // rate lets higher frequencies through. The filter also shrinks the signal, which the factor 3
    // below makes up for.
    low += (n.next() - low) * 0.08f;  // a rough low-pass for the body of the blast
    // The decays set the layers apart: the crack is down to 5% after 0.05 s, the body only after
    // about 0.33 s.
    const float crack = n.next() * std::exp(-t * 60.0f);
    const float body = low * 3.0f * std::exp(-t * 9.0f);
    const float thump = std::sin(kTwoPi * 55.0f * t) * std::exp(-t * 14.0f);
    w.samples[i] = 0.5f * crack + 0.45f * body + 0.5f * thump;
  }
  return w.samples;
}

// Adds a decaying burst on top of what the buffer holds, starting `at` seconds in. It stops after
// 1/25 s, when the decay has reached exp(-7.2), below a thousandth, so the cut is not heard. A
// start beyond the end adds nothing.
void addClick(Writer& w, float at, float pitch, Noise& n) {
  const size_t start = size_t(at * float(w.rate));
  for (size_t i = start; i < w.samples.size() && i < start + size_t(w.rate / 25); ++i) {
    const float t = w.t(i - start);
    w.samples[i] += (0.6f * n.next() + 0.5f * std::sin(kTwoPi * pitch * t)) * std::exp(-t * 180.0f);
  }
}

std::vector<float> reload(int rate) {
  Writer w(0.75f, rate);
  Noise n;
  addClick(w, 0.02f, 2400, n);
  float band = 0;
  // The slide fills the gap between the first two clicks. This loop has no check against the
  // buffer's size, so its end (0.38 s) must stay below the 0.75 s length.
  for (size_t i = size_t(0.12f * float(rate)); i < size_t(0.38f * float(rate)); ++i) {
    band += (n.next() - band) * 0.3f;
    w.samples[i] += band * 0.25f;
  }
  addClick(w, 0.4f, 1800, n);
  addClick(w, 0.55f, 2600, n);
  return w.samples;
}

std::vector<float> tick(int rate) {
  Writer w(0.05f, rate);
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    w.samples[i] = 0.5f * std::sin(kTwoPi * 1900.0f * t) * std::exp(-t * 120.0f);
  }
  return w.samples;
}

std::vector<float> siren(int rate) {
  Writer w(1.6f, rate);
  float phase = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    const float f = std::fmod(t, 0.8f) < 0.4f ? 660.0f : 880.0f;
    // Adding up the phase keeps the wave continuous when the pitch jumps between 660 and 880 Hz;
    // computing it from f * t would leave a step at each change.
    phase += kTwoPi * f / float(rate);
    const float s = std::sin(phase);
    w.samples[i] = 0.3f * (s + 0.3f * std::sin(3 * phase));
  }
  return w.samples;
}

// Equal temperament around 220 Hz: 12 gives 440, -12 gives 110 and 3 about 261.6.
float note(int semitonesFromA) { return 220.0f * std::pow(2.0f, float(semitonesFromA) / 12.0f); }

std::vector<float> music(int rate) {
  // Four bars of a minor progression with a bass pulse: loops cleanly at 8 s.
  Writer w(8.0f, rate);
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}};
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    // Bars last two seconds: t = 5 gives bar 2, the chord {-2, 2, 5}.
    const int bar = int(t / 2.0f) % 4;
    const float inBeat = std::fmod(t, 0.5f);
    float pad = 0;
    for (int k = 0; k < 3; ++k) pad += std::sin(kTwoPi * note(chords[bar][k]) * t);
    // The chord's first note an octave down, its decay restarted every half second; by the end of
    // a beat it has fallen to about 5%.
    const float bass = std::sin(kTwoPi * note(chords[bar][0] - 12) * t) * std::exp(-inBeat * 6.0f);
    const float edge = std::min(1.0f, std::min(t, 8.0f - t) * 50.0f);  // no click at the seam
    w.samples[i] = edge * (0.06f * pad + 0.25f * bass);
  }
  return w.samples;
}

std::vector<float> blast(int rate) {
  Writer w(1.8f, rate);
  Noise n;
  float low = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    // A smaller share than in gunshot() keeps only deeper rumble, and the larger gain of 5 makes
    // up for the greater loss.
    low += (n.next() - low) * 0.03f;
    w.samples[i] = (low * 5.0f + 0.3f * n.next() * std::exp(-t * 20.0f)) * std::exp(-t * 2.5f) +
                   0.4f * std::sin(kTwoPi * 38.0f * t) * std::exp(-t * 3.0f);
  }
  return w.samples;
}

// Plays the steps one after another in equal slots: four steps in 0.45 s get 0.1125 s each.
// Semitones are raised an octave, so step 0 sounds at 440 Hz and 12 at 880.
std::vector<float> sweep(int rate, float seconds, std::initializer_list<int> steps) {
  Writer w(seconds, rate);
  const float each = seconds / float(steps.size());
  size_t k = 0;
  for (int semitone : steps) {
    const size_t start = size_t(float(k) * each * float(rate));
    for (size_t i = start; i < w.samples.size() && i < start + size_t(each * float(rate)); ++i) {
      // Time restarts with each note, so its sine begins at zero and its decay at full strength.
      const float t = w.t(i - start);
      w.samples[i] = 0.35f * std::sin(kTwoPi * note(semitone + 12) * t) * std::exp(-t * 5.0f);
    }
    ++k;
  }
  return w.samples;
}

std::vector<float> thud(int rate) {
  Writer w(0.12f, rate);
  Noise n;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    w.samples[i] = (0.4f * std::sin(kTwoPi * 90.0f * t) + 0.15f * n.next()) * std::exp(-t * 40.0f);
  }
  return w.samples;
}

std::vector<float> cry(int rate) {
  Writer w(0.5f, rate);
  float phase = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    // The pitch glides from 520 Hz to 270 Hz at 0.5 s. Summing the phase matters: sin of f(t) * t
    // would fall twice as fast, to 20 Hz.
    phase += kTwoPi * (520.0f - 500.0f * t) / float(rate);
    // The inner sine bends the phase at half the pitch for a rougher tone, and the last factor
    // fades out the final 0.125 s.
    w.samples[i] = 0.3f * std::sin(phase + 0.8f * std::sin(phase * 0.5f)) * std::min(1.0f, (0.5f - t) * 8.0f);
  }
  return w.samples;
}

std::vector<float> beep(int rate) {
  Writer w(0.15f, rate);
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const float t = w.t(i);
    // Ramps of 2.5 ms at the start and 25 ms at the end prevent clicks.
    w.samples[i] = 0.25f * std::sin(kTwoPi * 880.0f * t) * std::min(1.0f, (0.15f - t) * 40.0f) * std::min(1.0f, t * 400.0f);
  }
  return w.samples;
}

// Keeps a clip clear of the top of the range, so a few mixed together clip late.
std::vector<float> limited(std::vector<float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // A peak of 1.2 scales the whole clip by 0.75, keeping its shape; clips peaking at 0.9 or less
  // are left as they are.
  if (peak > 0.9f)
    for (float& s : samples) s *= 0.9f / peak;
  return samples;
}

// The first matching line wins, so the order matters: "gun_reload" contains "gun" but must reach
// the reload test first.
std::vector<float> make(const std::string& name, int rate) {
  if (has(name, {"reload", "bolt", "cock"})) return reload(rate);
  if (has(name, {"shot", "shoot", "fire", "gun"})) return gunshot(rate);
  if (has(name, {"click", "button", "zoom", "tap"})) return tick(rate);
  if (has(name, {"alarm", "siren"})) return siren(rate);
  if (has(name, {"music", "theme", "bgm", "loop"})) return music(rate);
  if (has(name, {"explo", "blast", "bomb"})) return blast(rate);
  if (has(name, {"coin", "cash", "gold", "reward", "win", "complete", "bonus"})) return sweep(rate, 0.45f, {0, 4, 7, 12});
  if (has(name, {"fail", "lose", "over"})) return sweep(rate, 0.6f, {7, 3, 0, -5});
  if (has(name, {"step", "foot"})) return thud(rate);
  if (has(name, {"scream", "hurt", "hit", "die"})) return cry(rate);
  return beep(rate);
}

}  // namespace

std::vector<float> ClipSynth::generate(std::string_view clip, int sampleRate) {
  std::string name(clip);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes above 127 could otherwise become.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return limited(make(name, std::clamp(sampleRate, 8000, 192000)));
}

}  // namespace render
