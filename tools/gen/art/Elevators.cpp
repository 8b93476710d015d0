/*
 * Draws the metal and wooden parts of elevators, and a spring, each on a new canvas of fixed size.
 * The pictures are built in layers, with broad surfaces first, then highlights and rivets, and the
 * ink last so that nothing covers it. The column and the bar share rodShade, which depends on the
 * horizontal position alone. The wheel evaluates one formula at four angles to get its frames.
 */
#include "Elevators.h"

#include <cmath>
#include <numbers>

namespace gen::art {
namespace {

/// Horizontal shading of a round rod: lit on the left, dark on the right, the same on every row.
template <std::size_t N>
Rgba rodShade(const Ramp<N>& ramp, double u) {
  // u runs from 0 at the left to below 1 at the right, and the ramp needs at least three shades.
  // For Metal the indices are 3, 4, 2 and 1, so the brightest band lies a little inside the left
  // edge.
  if (u < 0.15) return ramp[N - 2];
  if (u < 0.35) return ramp[N - 1];
  if (u < 0.7) return ramp[N - 3];
  return ramp[1];
}

}  // namespace

Canvas elevatorPlatform() {
  Canvas c(64, 8);
  c.fillRect(0, 0, 64, 8, pal::Metal[2]);
  c.fillRect(0, 0, 64, 2, pal::Metal[3]);
  c.fillRect(0, 6, 64, 2, pal::Metal[1]);
  for (int x = 4; x < 64; x += 8) {
    c.set(x, 3, pal::Metal[4]);
    c.set(x + 1, 4, pal::Metal[0]);
  }
  c.fillRect(0, 7, 64, 1, pal::Ink);
  return c;
}

Canvas elevatorColumn() {
  Canvas c(16, 32);
  for (int x = 2; x < 14; ++x) {
    const Rgba shade = rodShade(pal::Metal, (x - 2) / 12.0);
    for (int y = 0; y < 32; ++y) c.set(x, y, shade);
  }
  for (int y = 0; y < 32; ++y) {
    c.set(1, y, pal::Ink);
    c.set(14, y, pal::Ink);
  }
  return c;
}

Canvas springCoil() {
  Canvas c(24, 32);
  c.fillRect(0, 28, 24, 4, pal::Metal[1]);
  c.fillRect(0, 28, 24, 1, pal::Metal[3]);
  c.fillRect(0, 0, 24, 4, pal::Metal[2]);
  c.fillRect(0, 0, 24, 1, pal::Metal[4]);
  // Six turns of the coil between the plates; stretched they open up like a real spring.
  for (int turn = 0; turn < 6; ++turn) {
    // y0 runs from 4 to 24, which fills the space between the top plate and the base plate at row
    // 28.
    const double y0 = 4 + turn * 4.0;
    c.fillCapsule({3, y0 + 0.5}, {20, y0 + 2.5}, 1.2, pal::Metal[3]);
    c.line({3, y0 + 3}, {20, y0 + 4.5}, pal::Metal[1]);
  }
  c.outline(pal::Ink);
  return c;
}

Canvas elevatorRoomDeck() {
  Canvas c(96, 12);
  c.fillRect(0, 0, 96, 8, pal::Wood[2]);
  for (int x = 0; x < 96; x += 12) c.fillRect(x, 0, 1, 8, pal::Wood[1]);
  c.fillRect(0, 0, 96, 1, pal::Wood[4]);
  c.fillRect(0, 8, 96, 4, pal::Metal[1]);
  c.fillRect(0, 8, 96, 1, pal::Metal[3]);
  for (int x = 3; x < 96; x += 10) c.set(x, 10, pal::Metal[4]);
  c.fillRect(0, 11, 96, 1, pal::Ink);
  return c;
}

std::vector<Canvas> blueWheel() {
  std::vector<Canvas> frames;
  constexpr int kTeeth = 8;
  constexpr double kPi = std::numbers::pi;
  for (int f = 0; f < 4; ++f) {
    Canvas c(16, 16);
    // A quarter of a tooth pitch per frame, 11.25 degrees, so a fifth frame would have its teeth
    // where the first has them.
    const double turn = f * (2 * kPi / kTeeth) / 4;
    c.paint([&](Vec2 p) -> std::optional<Rgba> {
      const double dx = p.x - 8, dy = p.y - 8;
      const double r = std::hypot(dx, dy);
      const double a = std::atan2(dy, dx) - turn;
      // The cosine peaks eight times around the circle, and each peak lets the radius reach 7.4
      // instead of 6.
      const bool tooth = std::cos(a * kTeeth) > 0.2;
      if (r > (tooth ? 7.4 : 6.0)) return std::nullopt;
      if (r < 1.6) return pal::Metal[4];
      if (r < 2.6) return pal::KeyBlue[0];
      // Four spokes between hub and rim.
      const bool spoke = std::fabs(std::sin(2 * a)) < 0.3;
      if (r < 4.6 && !spoke) return pal::KeyBlue[0];
      // This uses the unturned offsets, so the light stays at the upper left while the wheel
      // rotates.
      return (dx + dy < 0) ? pal::KeyBlue[2] : pal::KeyBlue[1];
    });
    c.outline(pal::Ink);
    frames.push_back(c);
  }
  return frames;
}

Canvas elevatorBar() {
  Canvas c(8, 32);
  for (int x = 1; x < 7; ++x) {
    const Rgba shade = rodShade(pal::Metal, (x - 1) / 6.0);
    for (int y = 0; y < 32; ++y) c.set(x, y, shade.withAlpha(200));
  }
  for (int y = 0; y < 32; ++y) {
    c.set(0, y, pal::Ink);
    c.set(7, y, pal::Ink);
  }
  return c;
}

}  // namespace gen::art
