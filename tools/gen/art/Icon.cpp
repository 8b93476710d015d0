#include "Icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Prince.h"

namespace gen::art {
namespace {

constexpr int S = 32;
constexpr double kCornerRadius = 5.0;

bool insideRoundedSquare(Vec2 p, double inset) {
  const double lo = inset + kCornerRadius, hi = S - inset - kCornerRadius;
  const double cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
  return std::hypot(p.x - cx, p.y - cy) <= kCornerRadius;
}

/// The night sky seen through an arched window, with a few stars.
bool insideArch(Vec2 p) {
  constexpr double left = 6, right = 26, springing = 13;
  const double radius = (right - left) / 2;
  if (p.x < left || p.x > right || p.y > S) return false;
  if (p.y >= springing) return true;
  return std::hypot(p.x - (left + radius), p.y - springing) <= radius;
}

const Canvas& standingPrince() {
  static const Canvas prince = [] {
    for (const auto& animation : princeAnimations()) {
      if (animation.name == "idle") return animation.frames.front();
    }
    return Canvas(kPrinceWidth, kPrinceHeight);
  }();
  return prince;
}

}  // namespace

Canvas gameIcon() {
  Canvas c(S, S);
  c.paint([](Vec2 p) -> std::optional<Rgba> {
    if (!insideRoundedSquare(p, 0)) return std::nullopt;
    if (!insideRoundedSquare(p, 1)) return pal::Ink;
    if (!insideRoundedSquare(p, 3)) return p.x + p.y < S ? pal::Stone[4] : pal::Stone[2];
    if (insideArch(p)) return p.y < 9 ? pal::Night[0] : (p.y < 20 ? pal::Night[1] : pal::Night[2]);
    // The castle wall around the window: courses of brick with staggered joints.
    const int row = static_cast<int>(p.y) / 4;
    const bool joint = static_cast<int>(p.y) % 4 == 3 || (static_cast<int>(p.x) + (row % 2) * 3) % 6 == 0;
    return joint ? pal::Brick[0] : pal::Brick[2];
  });
  for (const Vec2 star : {Vec2{9, 8}, Vec2{22, 6}, Vec2{24, 14}, Vec2{8, 17}}) {
    c.set(static_cast<int>(star.x), static_cast<int>(star.y), pal::Gold[3]);
  }
  // The prince from his crown to his waist, in front of the window; the frame cuts him off below.
  Canvas bust(S, S);
  bust.draw(standingPrince(), 0, 1);
  for (int y = S - 3; y < S; ++y) {
    for (int x = 0; x < S; ++x) bust.set(x, y, pal::Clear);
  }
  c.draw(bust);
  return c;
}

Canvas iconAt(const Canvas& icon, int size) {
  Canvas out(size, size);
  const double scale = static_cast<double>(icon.width()) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sum the source pixels under this one, weighted by how much of each it covers, with the
      // colour weighted by opacity so that clear pixels lend it nothing.
      const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const Rgba p = icon.get(sx, sy);
          const double alpha = w * p.a / 255.0;
          r += alpha * p.r;
          g += alpha * p.g;
          b += alpha * p.b;
          a += alpha;
        }
      }
      const double area = scale * scale;
      if (a <= 0) continue;
      const auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      out.set(x, y, {channel(r / a), channel(g / a), channel(b / a), channel(255.0 * a / area)});
    }
  }
  return out;
}

}  // namespace gen::art
