/*
 * Draws small effects onto a canvas the caller supplies, mostly by testing each pixel against a
 * distance or an outline. bolt and smoke build translucent parts on scratch canvases of the same
 * size and then draw those onto the target. glow and ground first copy the picture, because they
 * read the old pixels while writing new ones. The randomness in bolt comes from the caller's
 * generator, so its state decides the shape.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen::art {

void bubble(Canvas& canvas, Vec2 centre, double radius) {
  const Rgba rim = pal::Water[4].withAlpha(220);
  const Rgba inside = pal::Water[3].withAlpha(70);
  for (int y = static_cast<int>(centre.y - radius - 1); y <= centre.y + radius + 1; ++y) {
    for (int x = static_cast<int>(centre.x - radius - 1); x <= centre.x + radius + 1; ++x) {
      const double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
      // With radius 3 the rim takes distances above 2 up to 3, and the inside takes the rest.
      if (d <= radius && d > radius - 1.0) {
        canvas.blend(x, y, rim);
      } else if (d <= radius - 1.0) {
        canvas.blend(x, y, inside);
      }
    }
  }
  if (radius >= 2) {
    canvas.set(static_cast<int>(centre.x - radius * 0.4), static_cast<int>(centre.y - radius * 0.4),
               pal::White);
  }
}

void flame(Canvas& canvas, Vec2 base, double width, double height, double lean) {
  // Three nested tongues: dark red outside, orange, then a pale core.
  const struct {
    double scale;
    Rgba colour;
  } layers[] = {{1.0, pal::Fire[1]}, {0.7, pal::Fire[2]}, {0.45, pal::Fire[3]}, {0.2, pal::Fire[4]}};
  // Largest tongue first, so the paler ones land on top. Height shrinks less than width: at scale
  // 0.2 the core is a fifth as wide but 0.48 times as tall.
  for (const auto& layer : layers) {
    const double w = width * layer.scale;
    const double h = height * (0.35 + 0.65 * layer.scale);
    canvas.paint([&](Vec2 p) -> std::optional<Rgba> {
      const double t = (base.y - p.y) / h;  // 0 at the base, 1 at the tip
      // The rounded foot reaches a quarter of h below the base; further down the square root would
      // get a negative argument. Both formulas for half give w / 2 at t = 0, so the outline has no
      // step there.
      if (t < -0.25 || t > 1) return std::nullopt;
      const double centreX = base.x + lean * t * t;
      // Round at the bottom, tapering to the tip.
      const double half =
          t < 0 ? w * 0.5 * std::sqrt(1 - (t / 0.25) * (t / 0.25)) : w * 0.5 * (1 - t) * (1 + 0.6 * t);
      if (std::abs(p.x - centreX) <= half) return layer.colour;
      return std::nullopt;
    });
  }
}

void bolt(Canvas& canvas, Vec2 a, Vec2 b, Random& random) {
  std::vector<Vec2> points{a};
  const int segments = 5;
  const Vec2 d = b - a;
  const double length = std::hypot(d.x, d.y);
  // A unit vector across the bolt. When both ends coincide it is zero, which avoids dividing by
  // zero.
  const Vec2 normal = length > 0 ? Vec2{-d.y / length, d.x / length} : Vec2{0, 0};
  for (int i = 1; i < segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    // Only the four inner points are displaced, so the bolt still starts and ends exactly at a and
    // b.
    points.push_back(a + d * t + normal * random.range(-2.5, 2.5));
  }
  points.push_back(b);
  for (std::size_t i = 1; i < points.size(); ++i) {
    Canvas halo(canvas.width(), canvas.height());
    halo.fillCapsule(points[i - 1], points[i], 1.3, pal::Spark[1].withAlpha(120));
    canvas.draw(halo);
  }
  for (std::size_t i = 1; i < points.size(); ++i) canvas.line(points[i - 1], points[i], pal::Spark[2]);
}

void smoke(Canvas& canvas, Vec2 centre, double radius, std::uint8_t alpha) {
  Canvas puff(canvas.width(), canvas.height());
  puff.fillEllipse(centre, radius, radius * 0.85, pal::Ash[2].withAlpha(alpha));
  puff.fillEllipse(centre - Vec2{radius * 0.3, radius * 0.3}, radius * 0.5, radius * 0.4,
                   pal::Ash[3].withAlpha(alpha));
  canvas.draw(puff);
}

void glow(Canvas& canvas, Rgba colour, int radius, std::uint8_t alpha, int lastRow) {
  // Halo pixels are written during the scan, so the shape is tested on this copy; otherwise the
  // halo would grow from itself.
  const Canvas shape = canvas;
  for (int y = 0; y <= std::min(lastRow, canvas.height() - 1); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (shape.opaque(x, y)) continue;
      int nearest = radius + 1;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // Exact diagonals count one step more, which rounds the corners: the neighbour at (1, 1)
          // has distance 2.
          const int d =
              std::max(std::abs(dx), std::abs(dy)) + (std::abs(dx) == std::abs(dy) && dx != 0 ? 1 : 0);
          if (d < nearest && shape.opaque(x + dx, y + dy)) nearest = d;
        }
      }
      if (nearest <= radius) {
        // With radius 3 and alpha 120 the steps outward are 90, 60 and 30.
        const int a = alpha * (radius + 1 - nearest) / (radius + 1);
        canvas.set(x, y, colour.withAlpha(static_cast<std::uint8_t>(a)));
      }
    }
  }
}

int lowestRow(const Canvas& canvas) {
  for (int y = canvas.height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.opaque(x, y)) return y;
    }
  }
  return -1;
}

void ground(Canvas& canvas, int row) {
  const int lowest = lowestRow(canvas);
  // An empty picture has no row to align and stays as it is.
  if (lowest < 0 || lowest == row) return;
  const Canvas before = canvas;
  canvas.fill(pal::Clear);
  canvas.draw(before, 0, row - lowest);
}

}  // namespace gen::art
