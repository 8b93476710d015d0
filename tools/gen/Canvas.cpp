/*
 * Draws sprites in memory as rows of straight-alpha pixels and writes them out as PNG. The
 * ellipse, capsule and polygon are yes-or-no tests that paint() runs at pixel centres, so their
 * edges are hard; they replace pixels through set(), while draw() lays another picture on through
 * blend(). Reads outside the picture give a clear pixel and writes there are dropped, so shapes
 * may hang over the border unclipped. outline() and shadeRim() work on the finished silhouette, so
 * they belong after the shapes, and what is drawn later gets neither.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace gen {

static_assert(sizeof(Rgba) == 4, "pixels are copied to SDL surfaces as RGBA bytes");

// With y pointing down, (1, 0) turned by 90 degrees becomes (0, 1), which is downwards on screen.
Vec2 rotated(Vec2 v, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
}

Rgba Canvas::get(int x, int y) const {
  return inside(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : pal::Clear;
}

void Canvas::set(int x, int y, Rgba colour) {
  if (inside(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

void Canvas::blend(int x, int y, Rgba colour) {
  if (!inside(x, y) || colour.a == 0) return;
  Rgba& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
  // An empty pixel takes the colour whole, alpha included, so its hidden RGB never tints the
  // result.
  if (colour.a == 255 || dst.a == 0) {
    dst = colour;
    return;
  }
  // Integer source-over on straight alpha, so the result never depends on float rounding.
  const int sa = colour.a;
  // The old pixel keeps the share the new one lets through. Red 200 at alpha 128 over opaque red
  // 100: da = 127, outA = 255, red = (25600 + 12700) / 255 = 150. outA is at least sa, which is
  // above 0 here, so the division is sound.
  const int da = dst.a * (255 - sa) / 255;
  const int outA = sa + da;
  const auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da) / outA); };
  dst = {mix(colour.r, dst.r), mix(colour.g, dst.g), mix(colour.b, dst.b), static_cast<std::uint8_t>(outA)};
}

void Canvas::fill(Rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) set(i, j, colour);
  }
}

void Canvas::fillEllipse(Vec2 centre, double rx, double ry, Rgba colour) {
  paint([&](Vec2 p) -> std::optional<Rgba> {
    const double dx = (p.x - centre.x) / rx;
    const double dy = (p.y - centre.y) / ry;
    if (dx * dx + dy * dy <= 1.0) return colour;
    return std::nullopt;
  });
}

void Canvas::fillCapsule(Vec2 a, Vec2 b, double radius, Rgba colour) {
  const Vec2 ab = b - a;
  const double length2 = ab.x * ab.x + ab.y * ab.y;
  paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 ap = p - a;
    // t is where p projects onto the segment, 0 at a and 1 at b. Clamping it measures distance
    // from the nearer end beyond them, which rounds the ends; when a equals b, t stays 0 and the
    // shape is a disc.
    double t = length2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const Vec2 d = ap - ab * t;
    if (d.x * d.x + d.y * d.y <= radius * radius) return colour;
    return std::nullopt;
  });
}

bool insidePolygon(std::span<const Vec2> points, Vec2 p) {
  if (points.empty()) return false;
  bool in = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i];
    const Vec2 b = points[j];
    // Counts edges crossed by a ray going right from p. The strict comparison on both ends counts
    // a corner shared by a rising pair of edges once, and skips level edges, which would divide by
    // zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      in = !in;
    }
  }
  return in;
}

void Canvas::fillPolygon(std::span<const Vec2> points, Rgba colour) {
  paint([&](Vec2 p) -> std::optional<Rgba> {
    if (insidePolygon(points, p)) return colour;
    return std::nullopt;
  });
}

void Canvas::line(Vec2 a, Vec2 b, Rgba colour) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // One step per pixel of the longer axis leaves no gaps. From (0.5, 0.5) to (3.5, 1.5) there are
  // 3 steps, setting (0,0), (1,0), (2,1) and (3,1).
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    set(static_cast<int>(std::floor(a.x + dx * t)), static_cast<int>(std::floor(a.y + dy * t)), colour);
  }
}

void Canvas::draw(const Canvas& source, int dx, int dy) {
  for (int y = 0; y < source.height_; ++y) {
    for (int x = 0; x < source.width_; ++x) blend(x + dx, y + dy, source.get(x, y));
  }
}

Canvas Canvas::flippedX() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.set(width_ - 1 - x, y, get(x, y));
  }
  return out;
}

void Canvas::outline(Rgba colour, bool corners) {
  // Neighbours are read from a copy; otherwise fresh outline pixels would count as opaque and the
  // outline would spread right and down.
  const Canvas before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before.opaque(x, y)) continue;
      bool edge = before.opaque(x - 1, y) || before.opaque(x + 1, y) || before.opaque(x, y - 1) ||
                  before.opaque(x, y + 1);
      if (corners) {
        edge = edge || before.opaque(x - 1, y - 1) || before.opaque(x + 1, y - 1) ||
               before.opaque(x - 1, y + 1) || before.opaque(x + 1, y + 1);
      }
      if (edge) set(x, y, colour);
    }
  }
}

void Canvas::shadeRim() {
  const Canvas before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!before.opaque(x, y)) continue;
      const Rgba here = before.get(x, y);
      // The light side is tested first, so a pixel on both kinds of edge, as in a one-pixel line,
      // gets lighter. The picture's border counts as an edge too.
      if (!before.opaque(x, y - 1) || !before.opaque(x - 1, y)) {
        set(x, y, pal::shifted(here, 1));
      } else if (!before.opaque(x + 1, y) || !before.opaque(x, y + 1)) {
        set(x, y, pal::shifted(here, -1));
      }
    }
  }
}

void Canvas::savePng(const std::filesystem::path& file) const {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  if (!surface) {
    throw std::runtime_error(file.string() + ": cannot make a surface: " + SDL_GetError());
  }
  auto* rows = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    // Copied row by row because SDL may pad its rows: pitch can exceed width times 4.
    std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                &pixels_[static_cast<std::size_t>(y * width_)],
                static_cast<std::size_t>(width_) * sizeof(Rgba));
  }
  std::filesystem::create_directories(file.parent_path());
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    throw std::runtime_error(file.string() + ": cannot write PNG: " + IMG_GetError());
  }
}

}  // namespace gen
