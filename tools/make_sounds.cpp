// Synthesises the game's sound effects as WAV files (22050 Hz, 16-bit mono) under Sounds/.
// Run: make_sounds [assets-directory]. Every effect has a fixed seed, so the files come out
// the same on every run.
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ToolMain.h"
#include "sound/Synth.h"
#include "sound/WavFile.h"

namespace {

using namespace gen::sound;

constexpr double kPi = std::numbers::pi;

// ---- Pieces several effects share ---------------------------------------------------------

/// A soft footfall: a dull low-passed scuff over a short low thump.
void footstep(Sound& s, double at, double gain, double cutoff, std::uint64_t seed) {
  Noise noise(seed);
  LowPass low;
  s.add(at, 0.12,
        [&](double t) { return gain * 0.8 * low.next(noise.next(), cutoff) * pluck(t, 0.004, 0.03); });
  Oscillator thump(Wave::Sine);
  s.add(at, 0.1, [&](double t) { return gain * 0.5 * thump.next(95 - 200 * t) * pluck(t, 0.003, 0.025); });
}

/// A bubble: a short sine whose pitch rises as it forms and pops.
void bubble(Sound& s, double at, double frequency, double length, double gain) {
  Oscillator osc(Wave::Sine);
  s.add(at, length, [&](double t) {
    const double u = t / length;
    return gain * osc.next(frequency * (1 + 1.6 * u * u)) * std::sin(kPi * u);
  });
}

/// A splash: bright noise with a fast attack and a decay of `decay` seconds.
void splash(Sound& s, double at, double length, double decay, double gain, std::uint64_t seed) {
  Noise noise(seed);
  HighPass high;
  LowPass low;
  s.add(at, length, [&](double t) {
    const double cutoff = 5000 - 3000 * std::min(1.0, t / length);
    return gain * low.next(high.next(noise.next(), 700), cutoff) * pluck(t, 0.006, decay);
  });
}

/// Stone on stone: a short band of noise, like one grain of gravel knocking.
void grain(Sound& s, double at, double centre, double decay, double gain, std::uint64_t seed) {
  Noise noise(seed);
  BandPass band;
  s.add(at, decay * 6,
        [&](double t) { return gain * band.next(noise.next(), centre, 2.5) * pluck(t, 0.001, decay) * 3; });
}

/// A struck metal piece with inharmonic partials (a key, a coin, a bell).
void ping(Sound& s, double at, double frequency, double decay, double gain) {
  static constexpr double kPartials[] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double kLevels[] = {1.0, 0.55, 0.3, 0.15};
  for (int k = 0; k < 4; ++k) {
    Oscillator osc(Wave::Sine);
    const double f = frequency * kPartials[k];
    if (f > kSampleRate * 0.45) continue;
    s.add(at, decay * 5,
          [&](double t) { return gain * kLevels[k] * osc.next(f) * pluck(t, 0.001, decay / (1 + k * 0.6)); });
  }
}

// ---- The effects --------------------------------------------------------------------------

// Two steps a quarter second apart; the loop repeats the rhythm evenly.
Sound princeWalk() {
  Sound s(0.5);
  footstep(s, 0.06, 1.0, 900, 11);
  footstep(s, 0.31, 0.85, 780, 12);
  finishOneShot(s);
  return s;
}

Sound walkInWater() {
  Sound s(0.5);
  for (const auto& [at, seed] : {std::pair{0.05, 21ULL}, std::pair{0.30, 22ULL}}) {
    splash(s, at, 0.2, 0.06, 0.7, seed);
    footstep(s, at, 0.5, 500, seed + 10);
    gen::Random random(seed + 20);
    for (int k = 0; k < 3; ++k) {
      bubble(s, at + 0.03 + random.range(0, 0.1), random.range(350, 700), random.range(0.02, 0.04), 0.25);
    }
  }
  finishOneShot(s);
  return s;
}

Sound rockFall() {
  Sound s(0.4);
  Oscillator body(Wave::Sine);
  s.add(0, 0.4, [&](double t) { return body.next(50 + 70 * std::exp(-t / 0.05)) * pluck(t, 0.002, 0.1); });
  Noise noise(31);
  LowPass low;
  s.add(0, 0.3, [&](double t) { return 0.9 * low.next(noise.next(), 420) * pluck(t, 0.002, 0.06); });
  gen::Random random(32);
  for (int k = 0; k < 5; ++k) {
    grain(s, 0.02 + random.range(0, 0.08), random.range(1800, 3500), 0.008, 0.15, 33 + k);
  }
  finishOneShot(s);
  return s;
}

Sound rockMove() {
  constexpr double loop = 0.6;
  constexpr double overlap = 0.1;
  Sound s(loop + overlap);
  Noise noise(41);
  LowPass low;
  LowPass brown;
  BandPass grit;
  // The scraping swells with the stone's wobble; both rates fit a whole number of times into the
  // loop (3 and 5 cycles) so the loop repeats seamlessly.
  s.add(0, loop + overlap, [&](double t) {
    const double wobble =
        0.65 + 0.2 * std::sin(2 * kPi * t * 3 / loop) + 0.15 * std::sin(2 * kPi * t * 5 / loop + 1.0);
    const double n = noise.next();
    const double rumble = low.next(brown.next(n, 900), 500) * 3.0;
    const double scrape = grit.next(n, 1300, 3.0) * 0.9;
    return wobble * (rumble + scrape);
  });
  gen::Random random(42);
  for (int k = 0; k < 9; ++k) {
    grain(s, random.range(0, loop - 0.05), random.range(1500, 3000), 0.006, 0.2, 43 + k);
  }
  finishLoop(s, overlap);
  return s;
}

Sound rockWrecked() {
  Sound s(0.8);
  Noise crackNoise(51);
  HighPass high;
  s.add(0, 0.1, [&](double t) { return high.next(crackNoise.next(), 1500) * pluck(t, 0.001, 0.02); });
  Noise rumbleNoise(52);
  LowPass low;
  s.add(0, 0.8, [&](double t) { return 2.2 * low.next(rumbleNoise.next(), 220) * pluck(t, 0.01, 0.25); });
  gen::Random random(53);
  // Falling pieces: many at first, fewer and quieter as the heap settles.
  for (int k = 0; k < 34; ++k) {
    const double u = random.uniform();
    const double at = 0.02 + 0.62 * u * u;
    grain(s, at, random.range(500, 3200), random.range(0.01, 0.035), 0.5 * (1 - 0.6 * u), 60 + k);
  }
  finishOneShot(s);
  return s;
}

/// One stroke of an elevator's motor: a low buzzing hum with a faint chain rattle. The elevator
/// starts it anew at every step it moves, so its steps run together into the motor's drone.
Sound elevator() {
  Sound s(0.12);
  Oscillator motor(Wave::Saw);
  LowPass low;
  s.add(0, 0.12, [&](double t) { return 0.6 * low.next(motor.next(62), 400) * pluck(t, 0.004, 0.08); });
  Oscillator whine(Wave::Sine);
  s.add(0, 0.12, [&](double t) { return 0.15 * whine.next(248) * pluck(t, 0.01, 0.06); });
  grain(s, 0.03, 2600, 0.004, 0.12, 71);
  finishOneShot(s);
  return s;
}

/// The elevator rooms' wheels turning: wooden creaks over the click of the cogs.
Sound elevatorRoom() {
  Sound s(0.6);
  Oscillator creak(Wave::Saw);
  BandPass band;
  s.add(0, 0.45, [&](double t) {
    const double pitch = 180 + 60 * std::sin(2 * kPi * t * 2.2);
    return 0.5 * band.next(creak.next(pitch), 700, 2.0) * swell(t, 0, 0.05, 0.15, 0.45);
  });
  for (int k = 0; k < 6; ++k) grain(s, 0.04 + k * 0.09, 1900, 0.005, 0.25, 81 + k);
  finishOneShot(s);
  return s;
}

Sound electricityOnOff() {
  Sound s(0.3);
  Oscillator zap(Wave::Square);
  Oscillator buzz(Wave::Saw);
  Noise noise(61);
  LowPass smooth;
  s.add(0, 0.3, [&](double t) {
    const double sweep = zap.next(200 + 1700 * std::exp(-t / 0.04), 0.3);
    const double hum = buzz.next(120);
    const double crackle = noise.next() * (noise.random().chance(0.1) ? 1.0 : 0.2);
    return smooth.next(0.5 * sweep + 0.35 * hum * crackle + 0.3 * crackle, 6000) * pluck(t, 0.002, 0.07);
  });
  finishOneShot(s);
  return s;
}

Sound electricitySound() {
  constexpr double loop = 1.0;
  constexpr double overlap = 0.05;
  Sound s(loop + overlap);
  LowPass low;
  Noise noise(71);
  // A 100 Hz mains-like buzz (whole cycles per loop) with a 10 Hz flutter.
  s.add(0, loop + overlap, [&](double t) {
    double hum = 0;
    for (int h = 1; h <= 12; ++h) hum += std::sin(2 * kPi * 100 * h * t) / (h % 2 == 1 ? h : 2.0 * h);
    const double flutter = 0.8 + 0.2 * std::sin(2 * kPi * 10 * t);
    return low.next(hum * flutter, 3000) * 0.6 + noise.next() * 0.03;
  });
  gen::Random random(72);
  for (int k = 0; k < 6; ++k) {
    const double at = random.range(0.1, loop - 0.15);
    Noise crackle(73 + k);
    HighPass high;
    s.add(at, 0.03, [&](double t) { return 0.6 * high.next(crackle.next(), 2000) * pluck(t, 0.001, 0.006); });
  }
  finishLoop(s, overlap);
  return s;
}

Sound normalDeath() {
  Sound s(1.2);
  // Three falling notes, then a long sigh downwards.
  const struct {
    double at, length, from, to;
  } notes[] = {{0.0, 0.16, 392, 392}, {0.17, 0.16, 330, 330}, {0.34, 0.16, 262, 262}, {0.51, 0.68, 247, 98}};
  for (const auto& note : notes) {
    Oscillator osc(Wave::Square);
    Oscillator vibrato(Wave::Sine);
    LowPass tone;
    s.add(note.at, note.length, [&](double t) {
      const double u = t / note.length;
      const double f = note.from * std::pow(note.to / note.from, u) * (1 + 0.012 * vibrato.next(5.5));
      const double env =
          note.length > 0.3 ? swell(t, 0, 0.01, 0.4, note.length) : swell(t, 0, 0.01, 0.05, note.length);
      return 0.6 * tone.next(osc.next(f, 0.3), 1600) * env;
    });
  }
  finishOneShot(s);
  return s;
}

Sound deathFire() {
  Sound s(1.2);
  Noise noise(81);
  BandPass whoosh;
  s.add(0, 1.2, [&](double t) {
    const double centre = t < 0.25 ? 300 + 6800 * t : 2000 * std::exp(-(t - 0.25) / 0.5) + 400;
    return 2.0 * whoosh.next(noise.next(), centre, 0.9) * swell(t, 0, 0.18, 0.8, 1.2);
  });
  Noise rumbleNoise(82);
  LowPass low;
  s.add(0, 1.2,
        [&](double t) { return 1.8 * low.next(rumbleNoise.next(), 160) * swell(t, 0, 0.1, 0.7, 1.2); });
  gen::Random random(83);
  for (int k = 0; k < 45; ++k) {
    const double at = random.range(0.05, 1.05);
    Noise crack(90 + k);
    HighPass high;
    const double gain = random.range(0.2, 0.6) * (1.1 - at * 0.6);
    s.add(at, 0.02, [&](double t) { return gain * high.next(crack.next(), 1800) * pluck(t, 0.0005, 0.003); });
  }
  finishOneShot(s);
  return s;
}

Sound enterWaterByLegs() {
  Sound s(0.5);
  splash(s, 0.0, 0.45, 0.11, 1.0, 101);
  gen::Random random(102);
  for (int k = 0; k < 7; ++k) {
    bubble(s, random.range(0.05, 0.38), random.range(300, 900), random.range(0.02, 0.05), 0.25);
  }
  finishOneShot(s);
  return s;
}

Sound superPower() {
  Sound s(1.0);
  // C major arpeggio rising into a chord, each voice gliding up a little and shimmering.
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int k = 0; k < 4; ++k) {
    const double at = k * 0.11;
    const double length = 1.0 - at;
    Oscillator osc(Wave::Triangle);
    Oscillator tremolo(Wave::Sine, k * 0.25);
    s.add(at, length, [&](double t) {
      const double f = notes[k] * (1 + 0.06 * t);
      return 0.3 * osc.next(f) * (0.75 + 0.25 * tremolo.next(12)) * swell(t, 0, 0.03, 0.35, length);
    });
  }
  gen::Random random(111);
  for (int k = 0; k < 14; ++k) {
    const double at = random.range(0.1, 0.85);
    Oscillator glitter(Wave::Sine);
    const double f = random.range(2200, 4200);
    s.add(at, 0.12, [&](double t) { return 0.12 * glitter.next(f) * pluck(t, 0.002, 0.03); });
  }
  finishOneShot(s);
  return s;
}

Sound waterIn() {
  Sound s(0.6);
  Oscillator plunge(Wave::Sine);
  s.add(0, 0.25,
        [&](double t) { return 0.9 * plunge.next(150 + 500 * std::exp(-t / 0.05)) * pluck(t, 0.004, 0.07); });
  Noise noise(121);
  LowPass low;
  s.add(0, 0.5, [&](double t) { return 1.2 * low.next(noise.next(), 1500) * pluck(t, 0.005, 0.12); });
  gen::Random random(122);
  for (int k = 0; k < 8; ++k) {
    bubble(s, random.range(0.12, 0.5), random.range(250, 700), random.range(0.025, 0.05), 0.22);
  }
  finishOneShot(s);
  return s;
}

Sound waterOutWithBreath() {
  Sound s(0.8);
  splash(s, 0.0, 0.3, 0.07, 0.9, 131);
  // The gasp: a rushing breath in, through the formants of an open mouth.
  Noise breath(132);
  BandPass mouth;
  BandPass throat;
  s.add(0.3, 0.48, [&](double t) {
    const double n = breath.next();
    const double rise = t / 0.48;
    const double voiced = mouth.next(n, 900 + 500 * rise, 4) + 0.6 * throat.next(n, 1900 + 400 * rise, 5);
    return 2.2 * voiced * swell(t, 0, 0.06, 0.22, 0.48);
  });
  finishOneShot(s);
  return s;
}

Sound drawning() {
  Sound s(1.5);
  Noise noise(141);
  LowPass low;
  Oscillator gurgle(Wave::Sine);
  // Water in the throat: low noise pulsing at a changing rate, and a voice sinking away.
  s.add(0, 1.5, [&](double t) {
    const double pulse = 0.5 + 0.5 * std::sin(2 * kPi * (9 * t + 3 * t * t));
    return 1.6 * low.next(noise.next(), 420) * pulse * swell(t, 0, 0.05, 0.6, 1.5);
  });
  s.add(0, 1.2, [&](double t) { return 0.35 * gurgle.next(170 - 60 * t) * swell(t, 0, 0.05, 0.5, 1.2); });
  gen::Random random(142);
  for (int k = 0; k < 22; ++k) {
    const double u = random.uniform();
    bubble(s, 0.02 + 1.3 * u, random.range(180, 520), random.range(0.025, 0.06), 0.35 * (1 - 0.5 * u));
  }
  finishOneShot(s);
  return s;
}

Sound underWater() {
  constexpr double loop = 2.0;
  constexpr double overlap = 0.25;
  Sound s(loop + overlap);
  Noise noise(151);
  LowPass low1;
  LowPass low2;
  // Deep muffled pressure, swelling once per loop.
  s.add(0, loop + overlap, [&](double t) {
    const double swellRate = 0.75 + 0.25 * std::sin(2 * kPi * t / loop);
    return 4.0 * low2.next(low1.next(noise.next(), 300), 250) * swellRate;
  });
  gen::Random random(152);
  for (int k = 0; k < 7; ++k) {
    bubble(s, random.range(0.1, loop - 0.1), random.range(160, 360), random.range(0.04, 0.08), 0.12);
  }
  finishLoop(s, overlap);
  return s;
}

// The sea below the castle: slow breakers rolling in and drawing back, two a loop, over a far hiss.
Sound sea() {
  constexpr double loop = 8.0;
  constexpr double overlap = 0.5;
  Sound s(loop + overlap);
  Noise noise(171);
  LowPass body;
  LowPass far;
  s.add(0, loop + overlap, [&](double t) {
    const double phase = std::fmod(t, loop / 2) / (loop / 2);
    const double breaker = std::pow(std::sin(kPi * phase), 3.0);
    const double cutoff = 500 + 1600 * breaker;
    return 1.6 * body.next(noise.next(), cutoff) * (0.25 + 0.75 * breaker) + 0.4 * far.next(noise.next(), 300);
  });
  finishLoop(s, overlap, -9.0);
  return s;
}

// A flag in a stiff wind: the rush of air and the cloth cracking now and then.
Sound flagWind() {
  Sound s(3.0);
  Noise air(181);
  BandPass rush;
  s.add(0, 3.0, [&](double t) {
    const double gust = 0.55 + 0.45 * std::sin(2 * kPi * t / 3.0 - kPi / 2);
    return 1.2 * rush.next(air.next(), 600 + 500 * gust, 0.6) * gust * swell(t, 0.0, 0.4, 0.6, 3.0);
  });
  gen::Random random(182);
  for (int k = 0; k < 6; ++k) {
    const double at = 0.3 + k * 0.42 + random.range(-0.08, 0.08);
    Noise crack(183 + static_cast<std::uint64_t>(k));
    HighPass high;
    s.add(at, 0.12, [&](double t) { return 0.6 * high.next(crack.next(), 1200) * pluck(t, 0.002, 0.03); });
  }
  finishOneShot(s);
  return s;
}

Sound waterRange() {
  constexpr double loop = 2.0;
  constexpr double overlap = 0.25;
  Sound s(loop + overlap);
  Noise noise(161);
  BandPass lapping;
  // Small waves lapping against stone, two a second (four per loop).
  s.add(0, loop + overlap, [&](double t) {
    const double waves =
        0.7 + 0.18 * std::sin(2 * kPi * 4 * t / loop) + 0.12 * std::sin(2 * kPi * 7 * t / loop);
    return 0.9 * lapping.next(noise.next(), 900, 0.7) * waves;
  });
  gen::Random random(162);
  for (int k = 0; k < 9; ++k) {
    const double at = random.range(0.05, loop - 0.1);
    Oscillator drop(Wave::Sine);
    const double f = random.range(1100, 2300);
    s.add(at, 0.08, [&](double t) { return 0.18 * drop.next(f * (1 + 4 * t)) * pluck(t, 0.002, 0.02); });
  }
  finishLoop(s, overlap);
  return s;
}

Sound jump() {
  Sound s(0.2);
  Oscillator osc(Wave::Square);
  LowPass tone;
  s.add(0, 0.2, [&](double t) {
    return 0.7 * tone.next(osc.next(220 + 1500 * t, 0.4), 2500) * pluck(t, 0.004, 0.06);
  });
  Noise noise(171);
  LowPass puff;
  s.add(0, 0.08, [&](double t) { return 0.5 * puff.next(noise.next(), 1200) * pluck(t, 0.002, 0.02); });
  finishOneShot(s);
  return s;
}

Sound click(double frequency, double slide, std::uint64_t seed) {
  Sound s(0.07);
  Oscillator osc(Wave::Sine);
  s.add(0, 0.07, [&](double t) { return osc.next(frequency + slide * t) * pluck(t, 0.001, 0.012); });
  Noise noise(seed);
  HighPass high;
  s.add(0, 0.01, [&](double t) { return 0.5 * high.next(noise.next(), 3000) * pluck(t, 0.0005, 0.002); });
  finishOneShot(s);
  return s;
}

Sound keys() {
  Sound s(0.5);
  gen::Random random(181);
  for (int k = 0; k < 9; ++k) {
    ping(s, 0.01 + k * 0.045 + random.range(0, 0.02), random.range(2100, 4300), random.range(0.04, 0.09),
         0.35);
  }
  finishOneShot(s);
  return s;
}

Sound diamond() {
  Sound s(0.6);
  const double notes[] = {1318.5, 1568.0, 2093.0, 2637.0};
  for (int k = 0; k < 4; ++k) {
    Oscillator osc(Wave::Sine);
    Oscillator shimmer(Wave::Sine);
    const double at = k * 0.055;
    s.add(at, 0.6 - at, [&](double t) {
      return 0.35 * osc.next(notes[k]) * (0.8 + 0.2 * shimmer.next(18)) * pluck(t, 0.002, 0.12);
    });
  }
  ping(s, 0.24, 3950, 0.08, 0.15);
  finishOneShot(s);
  return s;
}

Sound door() {
  Sound s(1.2);
  // The creak: a rough, wandering tone from stick-slip friction in the hinges.
  Oscillator creak(Wave::Saw);
  Oscillator wander(Wave::Sine);
  BandPass body;
  Noise jitter(191);
  s.add(0, 0.85, [&](double t) {
    const double f = 95 + 35 * wander.next(2.3) + 10 * jitter.next();
    const double stick = 0.6 + 0.4 * std::abs(std::sin(2 * kPi * 13 * t));
    return 2.0 * body.next(creak.next(f), 750, 3) * stick * swell(t, 0, 0.05, 0.15, 0.85);
  });
  // The door swings against its stop with a heavy thud.
  Oscillator thud(Wave::Sine);
  s.add(0.86, 0.34,
        [&](double t) { return 0.9 * thud.next(45 + 50 * std::exp(-t / 0.03)) * pluck(t, 0.002, 0.09); });
  Noise knock(192);
  LowPass low;
  s.add(0.86, 0.2, [&](double t) { return 0.8 * low.next(knock.next(), 600) * pluck(t, 0.001, 0.04); });
  finishOneShot(s);
  return s;
}

Sound coin() {
  Sound s(0.12);
  // Two quick bright notes, B5 then E6, each a sine with a touch of its twelfth.
  const struct { double at, length, frequency; } notes[] = {{0, 0.045, 987.8}, {0.035, 0.085, 1318.5}};
  for (const auto& note : notes) {
    Oscillator fundamental(Wave::Sine);
    Oscillator twelfth(Wave::Sine);
    s.add(note.at, note.length, [&](double t) {
      const double tone = fundamental.next(note.frequency) + 0.3 * twelfth.next(note.frequency * 3);
      return 0.4 * tone * pluck(t, 0.001, 0.03);
    });
  }
  finishOneShot(s);
  return s;
}

Sound mapPaper() {
  Sound s(0.45);
  // Parchment unrolled and folded away: three dry rustles of band-passed noise, then a soft tap.
  const struct { double at, length, centre; } rustles[] = {{0, 0.14, 2600}, {0.12, 0.12, 3400}, {0.22, 0.15, 2200}};
  std::uint64_t seed = 221;
  for (const auto& r : rustles) {
    Noise noise(seed++);
    Noise flutter(seed++);
    BandPass band;
    s.add(r.at, r.length, [&](double t) {
      const double crackle = 0.5 + 0.5 * std::abs(flutter.next());
      return 1.4 * band.next(noise.next(), r.centre, 1.2) * crackle * swell(t, 0, 0.01, r.length * 0.4, r.length);
    });
  }
  Oscillator tap(Wave::Sine);
  s.add(0.36, 0.08, [&](double t) { return 0.3 * tap.next(180) * pluck(t, 0.002, 0.02); });
  finishOneShot(s);
  return s;
}

Sound saw() {
  constexpr double loop = 1.0;
  constexpr double overlap = 0.05;
  Sound s(loop + overlap);
  Oscillator whine(Wave::Saw);
  Oscillator wobble(Wave::Sine);
  Noise noise(211);
  BandPass grind;
  LowPass smooth;
  // A blade whining at 180 Hz (whole cycles per loop), its teeth biting the air 40 times a second.
  s.add(0, loop + overlap, [&](double t) {
    const double teeth = 0.75 + 0.25 * std::sin(2 * kPi * 40 * t);
    const double tone = smooth.next(whine.next(180 + 4 * wobble.next(2)), 2400);
    return (0.5 * tone + 1.4 * grind.next(noise.next(), 3200, 4.0)) * teeth;
  });
  finishLoop(s, overlap);
  return s;
}

Sound flame() {
  constexpr double loop = 1.5;
  constexpr double overlap = 0.2;
  Sound s(loop + overlap);
  Noise noise(221);
  LowPass roar;
  LowPass body;
  // The roar breathes three times a loop; pops of burning wood crackle over it.
  s.add(0, loop + overlap, [&](double t) {
    const double breath = 0.7 + 0.3 * std::sin(2 * kPi * 3 * t / loop);
    return 3.0 * body.next(roar.next(noise.next(), 700), 350) * breath;
  });
  gen::Random random(222);
  for (int k = 0; k < 16; ++k) {
    const double at = random.range(0.02, loop - 0.03);
    Noise crack(223 + k);
    HighPass high;
    const double gain = random.range(0.2, 0.5);
    s.add(at, 0.02, [&](double t) { return gain * high.next(crack.next(), 1500) * pluck(t, 0.0005, 0.004); });
  }
  finishLoop(s, overlap);
  return s;
}

Sound treadmill() {
  constexpr double loop = 1.0;
  constexpr double overlap = 0.05;
  Sound s(loop + overlap);
  Oscillator motor(Wave::Triangle);
  Noise noise(241);
  LowPass rumble;
  // A motor humming at 60 Hz under the belt's rumble, and the belt's seam knocking over the rollers
  // four times a loop.
  s.add(0, loop + overlap, [&](double) { return 0.35 * motor.next(60) + 1.6 * rumble.next(noise.next(), 260); });
  for (int k = 0; k < 4; ++k) {
    Noise knock(242 + k);
    LowPass low;
    s.add(k * loop / 4, 0.08, [&](double t) { return 0.7 * low.next(knock.next(), 900) * pluck(t, 0.001, 0.015); });
  }
  finishLoop(s, overlap);
  return s;
}

struct Effect {
  const char* file;
  std::function<Sound()> make;
};

// A knight's march: two heavy steps a third of a second apart, each with the clink of its armour.
Sound knightWalk() {
  constexpr double loop = 0.66;
  constexpr double overlap = 0.05;
  Sound s(loop + overlap);
  footstep(s, 0.04, 1.0, 650, 201);
  footstep(s, 0.37, 0.9, 600, 202);
  ping(s, 0.05, 1480, 0.03, 0.18);
  ping(s, 0.38, 1320, 0.03, 0.16);
  finishLoop(s, overlap);
  return s;
}

// A knight falls: its armour crashes down and rattles out.
Sound knightDeath() {
  Sound s(1.0);
  Oscillator thud(Wave::Sine);
  s.add(0, 0.35, [&](double t) { return thud.next(60 + 60 * std::exp(-t / 0.04)) * pluck(t, 0.002, 0.09); });
  Noise noise(211);
  BandPass clang;
  s.add(0, 0.5, [&](double t) { return 0.8 * clang.next(noise.next(), 2400, 3) * pluck(t, 0.001, 0.08); });
  gen::Random random(212);
  for (int k = 0; k < 7; ++k) {
    const double at = 0.08 + k * 0.09 + random.range(0, 0.03);
    ping(s, at, random.range(900, 1900), 0.05, 0.3 * std::pow(0.8, k));
  }
  finishOneShot(s);
  return s;
}

// The immortality ray's hum: a soft major chord that shimmers slowly (whole cycles per loop).
Sound immortalRayHum() {
  constexpr double loop = 2.0;
  constexpr double overlap = 0.1;
  Sound s(loop + overlap);
  s.add(0, loop + overlap, [&](double t) {
    double chord = 0;
    for (const double f : {262.0, 330.0, 392.0, 524.0}) chord += std::sin(2 * kPi * f * t);
    const double shimmer = 0.75 + 0.25 * std::sin(2 * kPi * 2 * t);
    return 0.25 * chord * shimmer;
  });
  finishLoop(s, overlap);
  return s;
}

void writeSounds(const std::filesystem::path& assets) {
  const std::vector<Effect> effects{
      {"PrinceWalk", princeWalk},
      {"WalkInWater", walkInWater},
      {"RockFall", rockFall},
      {"RockMove", rockMove},
      {"Rockwrecked", rockWrecked},
      {"Elevator", elevator},
      {"ElevatorRoom", elevatorRoom},
      {"electricity On Off", electricityOnOff},
      {"electricity sound", electricitySound},
      {"NormalDeath", normalDeath},
      {"DeathFire", deathFire},
      {"EnterWaterByLegs", enterWaterByLegs},
      {"SuperPower", superPower},
      {"WaterIn", waterIn},
      {"WaterOutWithBreath", waterOutWithBreath},
      {"Drawning", drawning},
      {"UnderWater", underWater},
      {"WaterRange", waterRange},
      {"Jump", jump},
      {"Click", [] { return click(1800, -2000, 201); }},
      {"BackClick", [] { return click(900, -4000, 202); }},
      {"Keys", keys},
      {"Diamond", diamond},
      {"Door", door},
      {"Coin", coin},
      {"MapPaper", mapPaper},
      {"Saw", saw},
      {"Flame", flame},
      {"Treadmill", treadmill},
      {"KnightWalk", knightWalk},
      {"KnightDeath", knightDeath},
      {"ImmortalRayHum", immortalRayHum},
      {"Sea", sea},
      {"FlagWind", flagWind},
  };
  for (const Effect& effect : effects) {
    writeWav(assets / "Sounds" / (std::string(effect.file) + ".wav"), effect.make());
  }
}

}  // namespace

int main(int argc, char** argv) {
  return gen::runTool(argc, argv, "Synthesises Orvane's sound effects.", writeSounds);
}
