/*
 * Computes sound one sample at a time: oscillators and filters carry state from call to call, so
 * an instance must be fed consecutive samples of one signal, while the envelopes depend on their
 * arguments alone. The finishing functions then rework the whole buffer. Both remove the offset
 * first, treat the edges or the loop seam next, and scale last, so the peak still matches the
 * requested level.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gen::sound {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

Sound::Sound(double seconds) : samples_(samplesIn(seconds), 0.0) {}

std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

namespace {

/// PolyBLEP: smooths the jump of a square or saw wave over one sample on either side, which
/// removes most of the aliasing that a naive stepped wave folds back into the audible range.
double blep(double phase, double step) {
  // The correction is -1 right after the wrap and nears +1 right before it: with step 0.1, phase
  // 0.05 gives -0.25 and phase 0.95 gives 0.25.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

double Oscillator::next(double frequency, double duty) {
  // blep divides by step, so it must not be zero; the limit of 0.5 keeps its two windows from
  // overlapping.
  const double step = std::clamp(frequency / kSampleRate, 1e-9, 0.5);
  double out = 0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(kTwoPi * phase_);
      break;
    case Wave::Triangle:
      out = phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
      break;
    case Wave::Square: {
      // Phase counted from the falling edge: at duty 0.3, phase 0.3 gives 1.0, which wraps to 0.
      double falling = phase_ + 1 - duty;
      falling -= std::floor(falling);
      out = (phase_ < duty ? 1.0 : -1.0) + blep(phase_, step) - blep(falling, step);
      break;
    }
    case Wave::Saw:
      out = 2 * phase_ - 1 - blep(phase_, step);
      break;
  }
  phase_ += frequency / kSampleRate;
  phase_ -= std::floor(phase_);
  return out;
}

double LowPass::next(double x, double cutoff) {
  const double a = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
  y_ += a * (x - y_);
  return y_;
}

double HighPass::next(double x, double cutoff) { return x - low_.next(x, cutoff); }

double BandPass::next(double x, double centre, double q) {
  // Robert Bristow-Johnson's band-pass with 0 dB peak gain.
  const double w = kTwoPi * std::min(centre, kSampleRate * 0.45) / kSampleRate;
  // The cap at 9922.5 Hz keeps w below pi, so with a positive centre and q, alpha is positive and
  // the filter stays stable.
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  const double b0 = alpha / a0;
  const double b2 = -alpha / a0;
  const double a1 = -2 * std::cos(w) / a0;
  const double a2 = (1 - alpha) / a0;
  const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double swell(double t, double start, double attack, double release, double end) {
  if (t <= start || t >= end) return 0;
  const auto smooth = [](double u) { return u * u * (3 - 2 * u); };
  if (t < start + attack) return smooth((t - start) / attack);
  if (t > end - release) return smooth((end - t) / release);
  return 1;
}

namespace {

double peakOf(const Sound& sound) {
  double p = 0;
  for (const double s : sound.samples()) p = std::max(p, std::abs(s));
  return p;
}

void removeOffset(Sound& sound) {
  HighPass dc;
  for (double& s : sound.data()) s = dc.next(s, 15.0);
}

void normalise(Sound& sound, double peakDb) {
  const double p = peakOf(sound);
  // A silent sound stays as it is, since its zero peak can't be a divisor.
  if (p <= 0) return;
  const double gain = std::pow(10.0, peakDb / 20.0) / p;
  for (double& s : sound.data()) s *= gain;
}

}  // namespace

void finishOneShot(Sound& sound, double peakDb) {
  removeOffset(sound);
  const std::size_t in = kSampleRate / 500;   // 2 ms
  const std::size_t out = kSampleRate / 100;  // 10 ms
  const std::size_t n = sound.size();
  for (std::size_t i = 0; i < std::min(in, n); ++i) sound[i] *= static_cast<double>(i) / in;
  for (std::size_t i = 0; i < std::min(out, n); ++i) sound[n - 1 - i] *= static_cast<double>(i) / out;
  normalise(sound, peakDb);
}

void finishLoop(Sound& sound, double overlap, double peakDb) {
  removeOffset(sound);
  const std::size_t fade = samplesIn(overlap);
  // The sound must be longer than the overlap, or this unsigned subtraction wraps. A 0.7 s sound
  // with 0.1 s overlap gives 15435 - 2205 = 13230 samples.
  const std::size_t length = sound.size() - fade;
  std::vector<double>& s = sound.data();
  for (std::size_t i = 0; i < fade; ++i) {
    // Equal-power cross-fade: the head fades in while the continuation of the end fades out.
    const double w = static_cast<double>(i) / fade;
    // At i = 0 all the weight is on s[length], the sample that followed s[length - 1], so the
    // loop's end runs on into its start.
    s[i] = s[i] * std::sin(w * std::numbers::pi / 2) + s[length + i] * std::cos(w * std::numbers::pi / 2);
  }
  s.resize(length);
  // Start at the rising zero crossing with the smallest step, so the first play starts silently.
  std::size_t best = 0;
  double bestStep = 2.0;
  for (std::size_t i = 0; i < length; ++i) {
    // The loop is circular, so sample 0 is compared with the last one; adding length first keeps
    // the unsigned index from wrapping.
    const double a = s[(i + length - 1) % length];
    const double b = s[i];
    if (a < 0 && b >= 0 && b - a < bestStep) {
      bestStep = b - a;
      best = i;
    }
  }
  std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
  normalise(sound, peakDb);
}

}  // namespace gen::sound
