#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Random.h"

/// Building blocks for synthesised sound effects: a buffer of samples, oscillators, noise,
/// envelopes and filters, and the finishing steps every effect goes through.
namespace gen::sound {

inline constexpr int kSampleRate = 22050;

/// The number of samples in `seconds`, rounded to the nearest.
std::size_t samplesIn(double seconds);

/// Mono samples in [-1, 1] at kSampleRate.
class Sound {
 public:
  explicit Sound(double seconds);

  std::size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(size()) / kSampleRate; }
  double& operator[](std::size_t i) { return samples_[i]; }
  double operator[](std::size_t i) const { return samples_[i]; }
  const std::vector<double>& samples() const { return samples_; }

  /// Adds voice(t) for t from 0 to `length` seconds, starting `start` seconds in; the voice is
  /// called once per sample in order, so it may keep state (phase, filters). Samples past the
  /// end of the sound are dropped.
  template <class Voice>
  void add(double start, double length, Voice&& voice) {
    const std::size_t first = samplesIn(start);
    const std::size_t count = samplesIn(length);
    // The last few milliseconds fade out, so a voice cut off while still sounding never clicks.
    const std::size_t tail = std::min(count / 4, samplesIn(0.004));
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      double value = voice(static_cast<double>(i) / kSampleRate);
      if (i + tail >= count) value *= static_cast<double>(count - i) / static_cast<double>(tail + 1);
      samples_[first + i] += value;
    }
  }

  std::vector<double>& data() { return samples_; }

 private:
  std::vector<double> samples_;
};

enum class Wave { Sine, Triangle, Square, Saw };

/// An oscillator whose frequency may change from sample to sample without jumps.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
  /// The next sample at `frequency` Hz; `duty` is the square wave's high fraction.
  double next(double frequency, double duty = 0.5);

 private:
  Wave wave_;
  double phase_;  // in cycles, [0, 1)
};

/// White noise in [-1, 1).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : random_(seed) {}
  double next() { return random_.range(-1.0, 1.0); }
  Random& random() { return random_; }

 private:
  Random random_;
};

/// A one-pole low-pass filter (6 dB per octave); the cutoff may change every sample.
class LowPass {
 public:
  double next(double x, double cutoff);

 private:
  double y_ = 0;
};

/// A one-pole high-pass filter.
class HighPass {
 public:
  double next(double x, double cutoff);

 private:
  LowPass low_;
};

/// A resonant band-pass filter (biquad, constant peak gain); centre and Q may change.
class BandPass {
 public:
  double next(double x, double centre, double q);

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Attack-then-exponential-decay envelope: rises linearly for `attack` seconds, then falls by
/// a factor e every `decay` seconds.
double pluck(double t, double attack, double decay);

/// A smooth rise, hold and fall: 0 before `start`, up over `attack`, down over `release` to
/// reach 0 at `end`.
double swell(double t, double start, double attack, double release, double end);

/// Finishing for one-shot effects: removes any offset, fades the first and last milliseconds so
/// playback never clicks, and scales the peak to `peakDb` dBFS.
void finishOneShot(Sound& sound, double peakDb = -3.0);

/// Finishing for loops. `sound` must run `overlap` seconds longer than the loop: that tail is
/// cross-faded into the start, so the end flows into the beginning. The loop is then turned to
/// begin at a quiet rising zero crossing, and the peak scaled to `peakDb` dBFS.
void finishLoop(Sound& sound, double overlap, double peakDb = -3.0);

}  // namespace gen::sound
