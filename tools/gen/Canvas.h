#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "Palette.h"

namespace gen {

/// A point or direction in pixel space: x to the right, y downwards. Pixel (x, y) covers the
/// square [x, x+1) x [y, y+1), and shapes are tested at pixel centres.
struct Vec2 {
  double x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
};

/// The vector turned by the given angle; positive degrees turn x towards y (clockwise on screen).
Vec2 rotated(Vec2 v, double degrees);

/// A rigid placement: local coordinates turned by `angle` degrees and moved to `origin`.
struct Xform {
  Vec2 origin;
  double angle = 0;

  Vec2 toWorld(Vec2 local) const { return origin + rotated(local, angle); }
  Vec2 toLocal(Vec2 world) const { return rotated(world - origin, -angle); }
};

/// Whether the point lies inside the polygon (even-odd rule).
bool insidePolygon(std::span<const Vec2> points, Vec2 p);

/// An RGBA picture that sprites are drawn into and written out as PNG.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  /// The pixel, or a clear one outside the picture.
  Rgba get(int x, int y) const;
  bool opaque(int x, int y) const { return get(x, y).a > 0; }
  /// Replaces the pixel; outside the picture nothing happens.
  void set(int x, int y, Rgba colour);
  /// Lays the colour over the pixel according to its opacity.
  void blend(int x, int y, Rgba colour);

  void fill(Rgba colour);
  void fillRect(int x, int y, int w, int h, Rgba colour);
  void fillEllipse(Vec2 centre, double rx, double ry, Rgba colour);
  /// A thick segment with round ends: every pixel within `radius` of the segment a-b.
  void fillCapsule(Vec2 a, Vec2 b, double radius, Rgba colour);
  void fillPolygon(std::span<const Vec2> points, Rgba colour);
  /// A one-pixel line from a to b.
  void line(Vec2 a, Vec2 b, Rgba colour);

  /// Calls `shader` with the centre of every pixel and sets the pixels it returns a colour for.
  template <class Shader>
  void paint(Shader&& shader) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::optional<Rgba> colour = shader(Vec2{x + 0.5, y + 0.5});
        if (colour) set(x, y, *colour);
      }
    }
  }

  /// Replaces every opaque pixel by what `map` makes of it.
  template <class Map>
  void recolour(Map&& map) {
    for (Rgba& pixel : pixels_) {
      if (pixel.a > 0) pixel = map(pixel);
    }
  }

  /// Lays `source` over this picture with its top left corner at (dx, dy).
  void draw(const Canvas& source, int dx = 0, int dy = 0);
  Canvas flippedX() const;

  /// Draws `colour` on every clear pixel next to an opaque one (also diagonally when `corners`).
  void outline(Rgba colour, bool corners = false);
  /// Simple form shading with the light from the upper left: pixels on the upper or left edge
  /// of the shape get one ramp step lighter, pixels on the lower or right edge one step darker.
  void shadeRim();

  /// Writes the picture as an RGBA PNG; throws std::runtime_error naming the file on failure.
  void savePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace gen
