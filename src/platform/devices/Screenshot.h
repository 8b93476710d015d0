#pragma once
// Pictures of a scene: drawn offscreen at any size into an image, written and read as PNG.
//
// A window and a headless run draw the same picture of the same scene: both draw into a texture of
// the asked size with SDL's OpenGL renderer (a headless run through SDL's offscreen video driver,
// which needs no display). Only where there is no OpenGL at all does a headless run fall back to the
// software renderer, whose pixels differ slightly.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

struct SDL_Renderer;

namespace orv {

class Renderer;

/// Pixels as rows of red, green, blue and alpha bytes, from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;
};

/// Reads a PNG file; false with the reason when it cannot.
bool readPng(const std::string& file, Image& image, std::string& error);
/// Writes a PNG file whole (through a temporary file beside it); false with the reason when it
/// cannot, and then any earlier file of that name is left as it was.
bool writePng(const std::string& file, const Image& image, std::string& error);

/// Draws the scene at `size` into a texture of `target` and reads it back.
bool captureScene(SDL_Renderer* target, Renderer& renderer, const Scene* scene, ScreenSize size, Image& image,
                  std::string& error);

/// An SDL renderer without a window on screen.
class OffscreenCanvas {
 public:
  /// Opens one; null with the reason when neither OpenGL nor the software renderer can be had.
  static std::unique_ptr<OffscreenCanvas> open(const std::filesystem::path& assetsDir, std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  /// SDL's name of the renderer in use ("opengl", "software", ...).
  const std::string& driver() const { return driver_; }
  /// The renderer that draws its pictures (its caches live as long as the canvas).
  Renderer& renderer() { return *renderer_; }
  /// Draws the scene at `size` into `image`.
  bool capture(const Scene* scene, ScreenSize size, Image& image, std::string& error);

 private:
  struct Handles;
  explicit OffscreenCanvas(std::unique_ptr<Handles> handles, const std::filesystem::path& assetsDir);
  std::unique_ptr<Handles> handles_;
  std::unique_ptr<Renderer> renderer_;
  std::string driver_;
};

/// The engine's current scene drawn offscreen at `size` and written to a PNG file; false with the
/// reason when it cannot be.
bool writeScreenshot(Engine& engine, ScreenSize size, const std::string& file, std::string& error);

}  // namespace orv
