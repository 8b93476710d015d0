#include "Props.h"

#include <cmath>

#include "Effects.h"
#include "Random.h"

namespace gen::art {
namespace {

constexpr int S = 32;

/// The rock's stone without its outline: a hewn block with bevelled corners, lit from the
/// upper left, with a few chips and a crack.
Canvas rockBody() {
  Canvas c(S, S);
  const Vec2 outline[] = {{4, 1}, {27, 1}, {31, 5}, {31, 27}, {28, 31}, {3, 31}, {1, 28}, {1, 4}};
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!insidePolygon(outline, p)) return std::nullopt;
    // Light falls off towards the lower right.
    const double shade = (p.x + p.y) / (2.0 * S);
    if (shade < 0.28) return pal::Stone[4];
    if (shade < 0.62) return pal::Stone[3];
    if (shade < 0.85) return pal::Stone[2];
    return pal::Stone[1];
  });
  c.shadeRim();
  Random random(91);
  for (int k = 0; k < 22; ++k) {
    const int x = random.between(4, S - 5);
    const int y = random.between(4, S - 5);
    c.set(x, y, pal::shifted(c.get(x, y), random.chance(0.5) ? -1 : 1));
  }
  // A crack from the top edge and a chipped corner.
  c.line({12, 2}, {15, 9}, pal::Stone[0]);
  c.line({15, 9}, {13, 14}, pal::Stone[0]);
  c.line({16, 9}, {14, 14}, pal::Stone[4]);
  c.line({22, 22}, {27, 24}, pal::Stone[1]);
  c.line({22, 23}, {27, 25}, pal::Stone[4]);
  return c;
}

Canvas outlined(Canvas c) {
  c.outline(pal::Ink);
  return c;
}

/// Cuts the rock body into four chunks along its crack lines.
std::vector<Canvas> chunks(const Canvas& body) {
  std::vector<Canvas> out;
  const auto piece = [&](auto inside) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y) {
      for (int x = 0; x < S; ++x) {
        if (inside(x, y)) c.set(x, y, body.get(x, y));
      }
    }
    out.push_back(c);
  };
  const auto splitX = [](int y) { return 14 + (y * 3) / S; };
  piece([&](int x, int y) { return x < splitX(y) && y < 15 + x / 8; });
  piece([&](int x, int y) { return x >= splitX(y) && y < 17 - x / 10; });
  piece([&](int x, int y) { return x < splitX(y) && y >= 15 + x / 8; });
  piece([&](int x, int y) { return x >= splitX(y) && y >= 17 - x / 10; });
  return out;
}

void dust(Canvas& c, std::uint64_t seed, int count, double spread, std::uint8_t alpha) {
  Random random(seed);
  for (int k = 0; k < count; ++k) {
    smoke(c, {16 + random.range(-spread, spread), 26 + random.range(-spread * 0.4, 3)},
          random.range(2.5, 4.5), alpha);
  }
}

}  // namespace

Canvas rock() { return outlined(rockBody()); }

std::vector<Canvas> rockWreck() {
  const Canvas body = rockBody();
  std::vector<Canvas> frames;

  // 1: the cracks run through the whole block.
  Canvas cracked = body;
  for (int y = 0; y < S; ++y) {
    const int x = 14 + (y * 3) / S;
    if (cracked.opaque(x, y)) cracked.set(x, y, pal::Ink);
  }
  for (int x = 0; x < S; ++x) {
    const int y = x < 15 ? 15 + x / 8 : 17 - x / 10;
    if (cracked.opaque(x, y)) cracked.set(x, y, pal::Ink);
  }
  frames.push_back(outlined(cracked));

  // 2: the chunks come apart; 3: the upper ones tumble down in a cloud of dust.
  const std::vector<Canvas> parts = chunks(body);
  const struct {
    int dx, dy;
  } apart[] = {{-2, -1}, {2, -2}, {-2, 1}, {2, 1}}, falling[] = {{-5, 7}, {5, 6}, {-4, 0}, {4, 0}};
  for (const auto* offsets : {apart, falling}) {
    Canvas frame(S, S);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Canvas part(S, S);
      part.draw(parts[i], offsets[i].dx, offsets[i].dy);
      part.outline(pal::Ink);
      frame.draw(part);
    }
    if (offsets == falling) dust(frame, 93, 4, 10, 120);
    frames.push_back(frame);
  }

  // 4: rubble on the floor, the dust settling.
  Canvas rubble(S, S);
  Random random(94);
  for (int k = 0; k < 9; ++k) {
    Canvas stone(S, S);
    const double x = 4 + k * 3 + random.range(-1, 1);
    const double r = random.range(1.6, 3.2);
    stone.fillEllipse({x, S - 1 - r}, r + 0.6, r, pal::Stone[random.between(2, 3)]);
    stone.shadeRim();
    stone.outline(pal::Ink);
    rubble.draw(stone);
  }
  dust(rubble, 95, 3, 12, 70);
  frames.push_back(rubble);
  return frames;
}

Canvas crate() {
  Canvas c(S, S);
  Canvas box(S, S);
  box.fillRect(1, 1, S - 2, S - 2, pal::Wood[2]);
  for (int y = 4; y < S - 4; y += 6) box.fillRect(4, y, S - 8, 1, pal::Wood[1]);
  // Frame boards and a diagonal brace.
  box.fillRect(1, 1, S - 2, 4, pal::Wood[3]);
  box.fillRect(1, S - 5, S - 2, 4, pal::Wood[3]);
  box.fillRect(1, 1, 4, S - 2, pal::Wood[3]);
  box.fillRect(S - 5, 1, 4, S - 2, pal::Wood[3]);
  box.fillCapsule({6, S - 7.0}, {S - 7.0, 6}, 2.0, pal::Wood[3]);
  box.shadeRim();
  for (const int x : {3, S - 4}) {
    for (const int y : {3, S - 4}) {
      box.set(x, y, pal::Metal[4]);
      box.set(x + (x < 16 ? 1 : -1), y + (y < 16 ? 1 : -1), pal::Metal[1]);
    }
  }
  box.outline(pal::Ink);
  c.draw(box);
  return c;
}

}  // namespace gen::art
