#include "Menu.h"

#include <algorithm>
#include <cmath>

#include "PixelFont.h"
#include "Random.h"

namespace gen::art {
namespace {

/// A plain white square: tinted by its sprite's colour it is any flat colour (the logo's black).
Canvas plate() {
  Canvas c(8, 8);
  c.fill(pal::White);
  return c;
}

/// The maker's mark: a gold crest over the name, on transparent ground.
Canvas logo() {
  constexpr int w = 320, h = 160;
  Canvas c(w, h);
  const Vec2 centre{w / 2.0, 52};
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 d = p - centre;
    // A shield: round below, flat on top.
    const bool inShield = std::abs(d.x) < 30 && d.y > -34 && (d.y < 6 || std::hypot(d.x, d.y - 6) < 30);
    if (!inShield) return std::nullopt;
    const bool rim = std::abs(d.x) > 25 || d.y < -29 || (d.y >= 6 && std::hypot(d.x, d.y - 6) > 25);
    if (rim) return d.x + d.y < 0 ? pal::Gold[3] : pal::Gold[1];
    const bool bar = std::abs(d.x) < 5 || std::abs(d.y + 4) < 5;
    return bar ? pal::Gold[2] : pal::Night[1];
  });
  c.outline(pal::Ink);
  Canvas word(w, h);
  centredPixelText(word, "ZAVREL", 104, 6, pal::Gold[2]);
  word.outline(pal::Gold[0]);
  c.draw(word);
  return c;
}

/// The night: a sky darkening upwards with stars and a moon, a far cliff with the castle on the
/// left, and the sea below the horizon with moonlit crests.
Canvas backdrop() {
  constexpr int w = 480, h = 270;
  constexpr int horizon = 168;
  Canvas c(w, h);
  Random random(4101);
  std::vector<Vec2> stars;
  for (int k = 0; k < 90; ++k) stars.push_back({random.range(0, w), random.range(0, horizon - 20)});
  const Vec2 moon{352, 56};
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (p.y < horizon) {
      if (std::hypot(p.x - moon.x, p.y - moon.y) < 15) return std::hypot(p.x - moon.x + 4, p.y - moon.y + 3) < 11 ? pal::Bone[2] : pal::Bone[1];
      if (std::hypot(p.x - moon.x, p.y - moon.y) < 22) return pal::Night[2];
      // The cliff and the castle's towers on the left.
      const double cliff = horizon - 40 + 0.9 * p.x - 0.004 * p.x * p.x;
      const bool tower = (p.x > 30 && p.x < 46 && p.y > horizon - 96) || (p.x > 70 && p.x < 82 && p.y > horizon - 82) ||
                         (p.x > 46 && p.x < 70 && p.y > horizon - 70);
      const bool merlon = (p.x > 30 && p.x < 46 && p.y > horizon - 102 && static_cast<int>(p.x) % 6 < 3) ||
                          (p.x > 70 && p.x < 82 && p.y > horizon - 88 && static_cast<int>(p.x) % 6 < 3);
      if (p.x < 120 && (p.y > cliff || tower || merlon)) {
        const bool window = (std::abs(p.x - 38) < 2 && std::abs(p.y - (horizon - 80)) < 3) ||
                            (std::abs(p.x - 58) < 2 && std::abs(p.y - (horizon - 56)) < 3);
        return window ? pal::Fire[3] : pal::Brick[1];
      }
      for (const Vec2& s : stars)
        if (std::abs(p.x - s.x) < 0.9 && std::abs(p.y - s.y) < 0.9) return pal::White;
      const double up = p.y / horizon;
      return up < 0.35 ? pal::Night[0] : (up < 0.75 ? pal::Night[1] : pal::Night[2]);
    }
    const double depth = (p.y - horizon) / (h - horizon);
    const double wave = std::sin(p.x * (0.12 - 0.08 * depth) + p.y * 0.9) + 0.6 * std::sin(p.x * 0.05 - p.y * 0.4);
    // The moon's path on the water.
    if (std::abs(p.x - moon.x) < 10 + 40 * depth && wave > 0.9) return pal::Water[4];
    if (wave > 1.3) return pal::Water[3];
    return depth < 0.3 ? pal::Water[1] : (wave < -0.8 ? pal::Water[0] : pal::Water[1]);
  });
  return c;
}

/// The royal flag: red with a gold border and a gold crown over a bar.
Canvas flag() {
  constexpr int w = 192, h = 128;
  Canvas c(w, h);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double border = std::min({p.x, p.y, w - p.x, h - p.y});
    if (border < 6) return border < 2 ? pal::Gold[1] : pal::Gold[2];
    const double x = p.x - w / 2.0, y = p.y - h / 2.0;
    // The crown: a band with three points and three pearls.
    const bool band = std::abs(x) < 34 && y > 4 && y < 18;
    const double tooth = 28 - std::abs(std::fmod(x + 34 + 1000, 34) - 17) * 1.6;
    const bool points = std::abs(x) < 34 && y <= 4 && y > -tooth + 4 - 24 && y > -30;
    const bool pearl = y > -38 && y < -28 && (std::hypot(x, y + 33) < 5 || std::hypot(x - 34, y + 24) < 4 || std::hypot(x + 34, y + 24) < 4);
    const bool bar = std::abs(x) < 60 && y > 28 && y < 36;
    if (band || points || pearl || bar) return (y < 0 && x < 0) ? pal::Gold[3] : pal::Gold[2];
    return (static_cast<int>(p.y) / 16) % 2 == 0 ? pal::Cape[2] : pal::Cape[1];
  });
  return c;
}

/// The flag's pole: dark wood with a gold knob.
Canvas pole() {
  constexpr int w = 12, h = 192;
  Canvas c(w, h);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (p.y < 12) return std::hypot(p.x - 6, p.y - 6) < 6 ? (p.x < 6 ? pal::Gold[3] : pal::Gold[1]) : std::optional<Rgba>();
    if (p.x < 3 || p.x > 9) return std::nullopt;
    return p.x < 5 ? pal::Wood[3] : pal::Wood[1];
  });
  c.outline(pal::Ink);
  return c;
}

/// A menu button: a stone plaque with a gold rim, lit from above; its word is the button's text.
Canvas button() {
  constexpr int w = 256, h = 64;
  Canvas c(w, h);
  const auto inside = [](Vec2 p, double inset) {
    const double r = 14 - inset;
    const double x = std::clamp(p.x, 2 + 14.0, w - 2 - 14.0);
    const double y = std::clamp(p.y, 2 + 14.0, h - 2 - 14.0);
    return std::hypot(p.x - x, p.y - y) <= r;
  };
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!inside(p, 0)) return std::nullopt;
    if (!inside(p, 4)) return p.y < h / 2.0 ? pal::Gold[3] : pal::Gold[1];
    return p.y < 22 ? pal::Stone[2] : (p.y < 44 ? pal::Stone[1] : pal::Stone[0]);
  });
  c.outline(pal::Ink);
  return c;
}

/// The back of the settings and of the reset question: dark stone with a gold rim.
Canvas panel() {
  constexpr int w = 320, h = 240;
  Canvas c(w, h);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double border = std::min({p.x, p.y, w - p.x, h - p.y});
    if (border < 3) return pal::Gold[1];
    if (border < 5) return pal::Gold[3];
    return (static_cast<int>(p.x / 40) + static_cast<int>(p.y / 20)) % 2 == 0 ? pal::Brick[1].withAlpha(235)
                                                                              : pal::Brick[2].withAlpha(235);
  });
  c.outline(pal::Ink);
  return c;
}

/// The tutorial's arrow, pointing up.
Canvas arrow() {
  constexpr int w = 48, h = 64;
  Canvas c(w, h);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double x = std::abs(p.x - w / 2.0);
    const bool head = p.y < 28 && x < p.y * 0.85;
    const bool shaft = p.y >= 28 && p.y < h - 2 && x < 8;
    if (!head && !shaft) return std::nullopt;
    return p.x < w / 2.0 ? pal::Gold[3] : pal::Gold[2];
  });
  c.outline(pal::Ink);
  return c;
}

/// The ring that marks an on-screen button the tutorial speaks of.
Canvas marker() {
  constexpr int size = 96;
  Canvas c(size, size);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double d = std::hypot(p.x - size / 2.0, p.y - size / 2.0);
    if (d > 46 || d < 38) return std::nullopt;
    return d > 42 ? pal::Gold[2] : pal::Gold[3];
  });
  c.outline(pal::Ink);
  return c;
}

}  // namespace

std::vector<MenuSprite> menuSprites() {
  return {{"plate", plate()},   {"logo", logo()},     {"backdrop", backdrop()}, {"flag", flag()}, {"pole", pole()},
          {"button", button()}, {"panel", panel()}, {"arrow", arrow()},       {"marker", marker()}};
}

}  // namespace gen::art
