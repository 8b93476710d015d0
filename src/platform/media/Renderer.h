#pragma once
// Draws a scene with SDL's renderer: the camera's background, tile layers, sprites, cloths and world
// texts sorted by drawing order (then farther first, then scene order), and the screen texts and
// screen sprites over them. Where things land is View.h's business.
//
// Images come from `<assets>/<path>.png` at 32 pixels per world unit and are drawn with sharp
// pixels; a missing image is drawn as a magenta and black checkerboard and named once in the log.
// Text is DejaVu Sans from `<assets>/fonts/`, else from the system's DejaVu folder; a label's text
// is rasterised once and kept until its `version()` changes or it has gone unused for a while.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/media/TextLabel.h"
#include "platform/media/View.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace orv {

class Cloth;
class SpriteRenderer;
class TileLayer;

class Renderer {
 public:
  /// Draws through `target`, which must outlive this object (and every texture made for it).
  Renderer(SDL_Renderer* target, std::filesystem::path assetsDir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the scene onto the current render target, which is `screen` pixels large; without a
  /// scene only the default background.
  void draw(const Scene* scene, ScreenSize screen);

  /// Draws the ring that shows which interface button a gamepad has in focus around `button` (in
  /// screen pixels, origin top left), on a screen `screen` pixels large: a light band with dark
  /// edges, so that it shows on any background.
  void drawFocusRing(const PixelRect& button, ScreenSize screen);

  /// One sprite or text label of the last drawing and the screen rectangle (pixels, origin top
  /// left) that holds its picture, transparent margins included.
  struct Drawn {
    Ref<const Component> component;
    PixelRect rect;
  };
  /// What the last `draw` showed of sprites and text labels, in drawing order (the later on top):
  /// where each landed, as tools and tests that look for things hidden under others need to know.
  const std::vector<Drawn>& lastDrawn() const { return drawn_; }

  /// How many times a text was rasterised since this renderer was made.
  std::uint64_t textRasterisations() const { return textRasterisations_; }

 private:
  struct Texture;
  struct TextEntry;
  struct Item;
  struct TextLibrary;

  const Texture& image(const std::string& path);
  const Texture& placeholder();
  TTF_Font* font(bool bold, int pixels);
  const TextEntry* text(const TextLabel& label, int pixels);
  void collect(const Scene& scene, const CameraView& view, std::vector<Item>& items) const;
  void drawTiles(const TileLayer& layer, const CameraView& view);
  void drawSprite(const SpriteRenderer& sprite, const CameraView& view, bool onScreen);
  void drawCloth(const Cloth& cloth, const CameraView& view);
  void drawText(const TextLabel& label, const CameraView& view);
  void evictUnusedTexts();
  void keepDrawn(const Component& component, const std::array<Vec2, 4>& corners);

  SDL_Renderer* target_;
  std::filesystem::path assets_;
  std::unique_ptr<TextLibrary> ttf_;  // outlives the fonts
  std::map<std::string, std::unique_ptr<Texture>> images_;
  std::unique_ptr<Texture> placeholder_;
  std::map<std::pair<bool, int>, std::shared_ptr<TTF_Font>> fonts_;
  std::map<std::pair<const TextLabel*, int>, std::unique_ptr<TextEntry>> texts_;
  std::vector<Drawn> drawn_;
  std::uint64_t draws_ = 0;
  std::uint64_t textRasterisations_ = 0;
};

}  // namespace orv
