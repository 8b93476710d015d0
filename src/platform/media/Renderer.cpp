/*
 * Turns a scene into SDL draw calls, one frame per `draw`. The scene's visible components are
 * first gathered into a flat list and sorted, then each goes to the routine for its kind, which
 * fetches its texture from a cache, projects corners through the camera view and submits
 * triangles. Images, fonts and rasterised texts are made on first use, and failures to load an
 * image or font are remembered too, so that a missing resource does not cost a disk access every
 * frame. Sprites and texts also record the rectangle they landed on, which stays readable until
 * the next `draw`. The focus ring is separate from all this and has to be drawn after `draw`,
 * which clears the target.
 */
#include "platform/media/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "platform/support/Log.h"
#include "platform/support/SdlHandles.h"
#include "platform/support/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TileLayer.h"
#include "platform/media/View.h"

namespace orv {

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
// Text textures not drawn for this many frames are let go (a title flying through many sizes would
// otherwise pile them up).
constexpr std::uint64_t kTextKeepDraws = 120;
// Texts needing more than this are rasterised at the limit and stretched: an em of 400 pixels uses
// a 256 pixel raster drawn 1.5625 times larger.
constexpr int kMaxTextPixels = 256;
// Reaching this count closes every cached font at once, see `font`.
constexpr std::size_t kMaxOpenFonts = 24;
// The focus ring: the gold of the game's coins between edges of its dark ink.
constexpr SDL_Color kFocusRingBand{240, 192, 64, 255};
constexpr SDL_Color kFocusRingEdge{31, 20, 32, 255};


SDL_Color toSdl(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Vertex vertex(Vec2 pixel, SDL_Color color, float u, float v) { return {{pixel.x, pixel.y}, color, {u, v}}; }

// Corners in screen pixels: top left, top right, bottom right, bottom left.
using Quad = std::array<Vec2, 4>;

Quad boxAt(Vec2 topLeft, Vec2 size) {
  return {topLeft, Vec2{topLeft.x + size.x, topLeft.y}, topLeft + size, Vec2{topLeft.x, topLeft.y + size.y}};
}

// The texture's region (u0, v0)-(u1, v1) drawn onto the four corners.
void drawQuad(SDL_Renderer* target, SDL_Texture* texture, const Quad& corners, SDL_Color color, float u0 = 0.0f,
              float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f) {
  // SDL multiplies the texture by the vertex colour, so this one colour carries both tint and
  // opacity. The corner order must match `Quad`, or the picture comes out turned or mirrored.
  const std::array<SDL_Vertex, 4> vertices{vertex(corners[0], color, u0, v0), vertex(corners[1], color, u1, v0),
                                           vertex(corners[2], color, u1, v1), vertex(corners[3], color, u0, v1)};
  // Two triangles that share the diagonal from top left to bottom right.
  static constexpr std::array<int, 6> kTriangles{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(target, texture, vertices.data(), 4, kTriangles.data(), 6);
}

// The world corners of a box in an object's frame, seen through the camera; empty when a corner is
// behind a perspective camera.
std::optional<Quad> project(const CameraView& view, const Pose2D& pose, float z, const Quad& local) {
  // The result is all or nothing: a quad partly behind the camera is dropped whole, not clipped.
  Quad pixels;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 w = pose.apply(local[i]);
    const auto s = view.project({w.x, w.y, z});
    if (!s) return std::nullopt;
    pixels[i] = s->pixel;
  }
  return pixels;
}

// A perspective camera shows a text at every size on its way in: the raster sizes step by an eighth
// so that a few textures serve the whole flight, each drawn a little smaller than rasterised.
int rasterPixels(float needed, bool perspective) {
  // The lower bound keeps tiny or zero sizes from asking SDL_ttf for an unusable font size; the
  // upper one limits texture memory.
  const float clamped = std::clamp(needed, 4.0f, static_cast<float>(kMaxTextPixels));
  if (!perspective) return static_cast<int>(std::lround(clamped));
  // The steps run 4, 5, 6, 7, 8, 9, 11, 13, 15, 17, 20 and so on. A text needing 18 pixels gets
  // the 20 pixel raster and is drawn at 0.9 of it. Rounding up makes each step a whole font size.
  float step = 4.0f;
  while (step < clamped) step = std::ceil(step * 1.125f);
  // The step after 250 is 282, so a need of 251 to 256 is brought back to the limit here.
  return std::min(kMaxTextPixels, static_cast<int>(step));
}

// Sets only how the lines of a multi-line text line up with each other inside their texture; where
// the whole box goes is worked out in `drawText`.
int wrappedAlign(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft:
    case Anchor::Left:
    case Anchor::BottomLeft: return TTF_WRAPPED_ALIGN_LEFT;
    case Anchor::TopRight:
    case Anchor::Right:
    case Anchor::BottomRight: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// Aligns a unit box to the origin and negates its top left corner, which gives the anchor point as
// a fraction of the box measured from its top left. A centred box starts at (-0.5, -0.5), so the
// result is (0.5, 0.5).
Vec2 anchorFractionOf(Anchor anchor) {
  const Vec2 topLeft = ScreenLayout::alignBox(anchor, {0.0f, 0.0f}, {1.0f, 1.0f});
  return {-topLeft.x, -topLeft.y};
}

}  // namespace

// The handle can be null when SDL could not create the texture, so the size alone does not prove
// that there is a picture.
struct Renderer::Texture {
  std::unique_ptr<SDL_Texture, TextureDeleter> handle;
  int width = 0;
  int height = 0;
};

// One label rasterised at one size. The cache key holds only the label's address, so `owner` is
// compared as well: another label at a reused address must not get the old picture.
struct Renderer::TextEntry {
  Ref<const TextLabel> owner;
  unsigned version = 0;
  Texture texture;  // empty for an empty text
  std::uint64_t lastUsed = 0;
};

// Pairs a successful TTF_Init with exactly one TTF_Quit; a copy would quit twice, hence the
// deleted copies.
struct Renderer::TextLibrary {
  const bool ok = TTF_Init() == 0;
  TextLibrary() = default;
  ~TextLibrary() {
    if (ok) TTF_Quit();
  }
  TextLibrary(const TextLibrary&) = delete;
  TextLibrary& operator=(const TextLibrary&) = delete;
};

// One entry of the frame's drawing list. `component` is borrowed from the scene, so items must not
// outlive the `draw` that made them, and `kind` must match its real type because `draw` casts by
// it without a check.
struct Renderer::Item {
  enum class Kind { Tiles, Sprite, Cloth, Text };
  Kind kind;
  bool onScreen;
  int order;
  float depth;
  std::size_t sequence;
  const Component* component;
};

Renderer::Renderer(SDL_Renderer* target, std::filesystem::path assetsDir)
    : target_(target), assets_(std::move(assetsDir)), ttf_(std::make_unique<TextLibrary>()) {
  // The renderer stays usable after this failure: `font` then yields null and texts are skipped
  // while everything else is drawn.
  if (!ttf_->ok) logOnce(std::string("text cannot be drawn: SDL_ttf does not start: ") + TTF_GetError());
}

Renderer::~Renderer() = default;

// Built on first use and stored before anything can fail, so a failed attempt is not repeated and
// callers still get a valid reference, though with a null handle. Its address is how the drawing
// routines recognise a missing image.
const Renderer::Texture& Renderer::placeholder() {
  if (placeholder_) return *placeholder_;
  placeholder_ = std::make_unique<Texture>();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return *placeholder_;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Squares of 4 by 4 pixels: pixel (5, 2) gives 1 + 0, odd, so black; pixel (5, 6) gives 1 +
      // 1, even, so magenta.
      const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
      // The pitch counts bytes and may include padding, so it is divided by the 4 bytes of a pixel
      // to step by rows.
      auto* px = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / 4 + x;
      *px = SDL_MapRGBA(surface->format, magenta ? 255 : 0, 0, magenta ? 255 : 0, 255);
    }
  placeholder_->handle.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
  if (placeholder_->handle) SDL_SetTextureScaleMode(placeholder_->handle.get(), SDL_ScaleModeNearest);
  placeholder_->width = 8;
  placeholder_->height = 8;
  return *placeholder_;
}

// The returned reference stays valid while more images are loaded, because the map owns each
// texture through a pointer. Images are kept as long as the renderer lives.
const Renderer::Texture& Renderer::image(const std::string& path) {
  if (const auto it = images_.find(path); it != images_.end()) return it->second ? *it->second : placeholder();
  const std::filesystem::path file = resourceFile(assets_, path, ".png");
  std::unique_ptr<Texture> texture;
  if (file.empty()) {
    logOnce("image \"" + path + "\" is not a path inside the assets folder; a placeholder stands in");
  } else if (SDL_Texture* t = IMG_LoadTexture(target_, file.string().c_str())) {
    texture = std::make_unique<Texture>();
    texture->handle.reset(t);
    SDL_QueryTexture(t, nullptr, nullptr, &texture->width, &texture->height);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  } else {
    logOnce("image " + file.string() + " cannot be drawn (" + IMG_GetError() + "); a placeholder stands in");
  }
  // A failed load is stored as a null entry, so the next request goes straight to the placeholder
  // without touching the disk.
  const auto& slot = images_[path] = std::move(texture);
  return slot ? *slot : placeholder();
}

// Returns null when no font could be opened. The pointer is borrowed from the cache and a later
// call may close it by clearing the cache, so use it at once and do not keep it.
TTF_Font* Renderer::font(bool bold, int pixels) {
  const auto key = std::make_pair(bold, pixels);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // A window dragged to many sizes asks for many sizes of font; rasterised texts do not need theirs.
  if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
  std::shared_ptr<TTF_Font> opened;
  if (ttf_->ok) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The assets folder comes first, so a font shipped with the game wins over the system's.
    for (const std::filesystem::path& dir : {assets_ / "fonts", std::filesystem::path(kSystemFontDir)}) {
      if (TTF_Font* f = TTF_OpenFont((dir / name).string().c_str(), pixels)) {
        opened.reset(f, TTF_CloseFont);
        break;
      }
    }
    if (!opened) logOnce("no font " + name + " in " + (assets_ / "fonts").string() + " or " + kSystemFontDir + "; texts are not drawn");
  }
  // A null result is cached as well, which spares a search of both folders for each text in every
  // frame.
  fonts_[key] = opened;
  return opened.get();
}

// Gives the label's picture at a raster size, making it again when the label's version has moved.
// Null means there is no font; an entry with a null texture means an empty text or a failed
// rasterisation, so callers check both.
const Renderer::TextEntry* Renderer::text(const TextLabel& label, int pixels) {
  auto& slot = texts_[{&label, pixels}];
  if (slot && slot->owner.get() == &label && slot->version == label.version()) {
    slot->lastUsed = draws_;
    return slot.get();
  }
  TTF_Font* f = font(label.def().bold, pixels);
  // The slot created above may stay empty here; `evictUnusedTexts` removes such slots.
  if (!f) return nullptr;
  slot = std::make_unique<TextEntry>();
  slot->owner = refOf(&label);
  slot->version = label.version();
  slot->lastUsed = draws_;
  if (!label.text().empty()) {
    // The alignment is a setting of the font, which labels with other anchors share, so it has to
    // be set before each rasterisation.
    TTF_SetFontWrappedAlign(f, wrappedAlign(label.def().anchor));
    // Rasterised in white so that the vertex colour alone decides the final colour. A wrap width
    // of 0 breaks lines only at newlines in the text.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, label.text().c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (surface) {
      slot->texture.handle.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
      slot->texture.width = surface->w;
      slot->texture.height = surface->h;
      if (slot->texture.handle) {
        // Texts are usually drawn at a slightly different size than their raster, so they are
        // smoothed, unlike images.
        SDL_SetTextureScaleMode(slot->texture.handle.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(slot->texture.handle.get(), SDL_BLENDMODE_BLEND);
      }
    }
    ++textRasterisations_;
  }
  return slot.get();
}

// Records the upright rectangle around the four corners, so for a rotated picture it is larger
// than the picture itself.
void Renderer::keepDrawn(const Component& component, const Quad& corners) {
  PixelRect rect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2 c : corners) {
    rect.left = std::min(rect.left, c.x);
    rect.right = std::max(rect.right, c.x);
    rect.top = std::min(rect.top, c.y);
    rect.bottom = std::max(rect.bottom, c.y);
  }
  drawn_.push_back({refOf(&component), rect});
}

// Sweeps only on every 120th draw and removes what has then been unused for more than 120 draws. A
// text last drawn at draw 10 survives the sweep at 120 (110 draws) and goes at 240 (230 draws), so
// an unused text lasts 121 to 240 draws.
void Renderer::evictUnusedTexts() {
  if (draws_ % kTextKeepDraws != 0) return;
  std::erase_if(texts_, [this](const auto& entry) {
    return !entry.second || !entry.second->owner || draws_ - entry.second->lastUsed > kTextKeepDraws;
  });
}

void Renderer::collect(const Scene& scene, const CameraView& view, std::vector<Item>& items) const {
  std::size_t sequence = 0;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    // A sprite on an object with a screen label is placed in screen space along with that label.
    const bool onScreen = screenLabelOf(*object) != nullptr;
    const float depth = view.depthOf(object->position());
    for (const auto& c : object->components()) {
      const Component* component = c.get();
      // Counted for every component of an active object, drawn or not, since only the relative
      // order matters as a tie-breaker.
      ++sequence;
      if (const auto* tiles = dynamic_cast<const TileLayer*>(component)) {
        items.push_back({Item::Kind::Tiles, false, tiles->def().order, depth, sequence, component});
      } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
        if (sprite->enabled() && !sprite->sprite().empty())
          items.push_back({Item::Kind::Sprite, onScreen, sprite->order(), depth, sequence, component});
      } else if (const auto* cloth = dynamic_cast<const Cloth*>(component)) {
        if (cloth->visible()) items.push_back({Item::Kind::Cloth, false, cloth->def().order, depth, sequence, component});
      } else if (const auto* label = dynamic_cast<const TextLabel*>(component)) {
        if (label->enabled()) items.push_back({Item::Kind::Text, label->def().screenSpace, label->def().order, depth, sequence, component});
      }
    }
  }
  // World items come before screen items, then the lower order, then, in the world only, the
  // greater depth. Order outranks depth: an item of order -100 at depth 1 is drawn before items of
  // order 0 at depths 10 and 4, which follow in that order. The sequence settles equal depths, so
  // overlapping items do not flicker between frames.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.onScreen != b.onScreen) return b.onScreen;
    if (a.order != b.order) return a.order < b.order;
    if (!a.onScreen && a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
}

void Renderer::draw(const Scene* scene, ScreenSize screen) {
  ++draws_;
  // Cleared before the early return below, so a draw without a scene leaves no rectangles of an
  // earlier one.
  drawn_.clear();
  const CameraView view = scene ? CameraView::of(*scene, screen) : CameraView::orthographic({}, 5.0f, screen);
  const SDL_Color background = toSdl(view.camera() ? view.camera()->background() : CameraDef{}.background);
  SDL_SetRenderDrawColor(target_, background.r, background.g, background.b, 255);
  SDL_RenderClear(target_);
  if (!scene) return;
  std::vector<Item> items;
  collect(*scene, view, items);
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::Tiles: drawTiles(static_cast<const TileLayer&>(*item.component), view); break;
      case Item::Kind::Sprite: drawSprite(static_cast<const SpriteRenderer&>(*item.component), view, item.onScreen); break;
      case Item::Kind::Cloth: drawCloth(static_cast<const Cloth&>(*item.component), view); break;
      case Item::Kind::Text: drawText(static_cast<const TextLabel&>(*item.component), view); break;
    }
  }
  // Runs after the drawing, when the texts used in this frame already carry the current draw
  // number.
  evictUnusedTexts();
}

void Renderer::drawFocusRing(const PixelRect& button, ScreenSize screen) {
  // Sizes in pixels of the 1920x1080 layout, scaled with it.
  const float scale = ScreenLayout(screen).scale();
  // Rounded to whole pixels for crisp lines, with minimums so that no part vanishes in a small
  // window. At a scale of 1/3 the gap, band and edge are 1, 3 and 1 pixels.
  const float gap = std::max(1.0f, std::round(4.0f * scale)), band = std::max(2.0f, std::round(8.0f * scale)),
              edge = std::max(1.0f, std::round(2.0f * scale));
  // Fills a hollow frame whose outer border lies `outset` pixels outside the button and whose
  // `width` grows inwards. The left and right sides are shortened by the width at both ends, so
  // the four rectangles do not overlap.
  const auto frame = [&](float outset, float width, SDL_Color colour) {
    const float l = button.left - outset, t = button.top - outset, r = button.right + outset, b = button.bottom + outset;
    const SDL_FRect sides[] = {{l, t, r - l, width}, {l, b - width, r - l, width}, {l, t + width, width, b - t - 2 * width},
                               {r - width, t + width, width, b - t - 2 * width}};
    SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectsF(target_, sides, 4);
  };
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  // The dark frame goes first and the gold one covers its middle. At scale 1 dark fills from 14 to
  // 2 pixels outside the button and gold from 12 to 4, which leaves a dark edge of 2 pixels on
  // each side and 2 clear pixels around the button.
  frame(gap + band + edge, band + 2 * edge, kFocusRingEdge);
  frame(gap + band, band, kFocusRingBand);
}

void Renderer::drawTiles(const TileLayer& layer, const CameraView& view) {
  const TileLayerDef& def = layer.def();
  // `tileAt` checks the cell against width and height but not against the length of the vector, so
  // a layer with too few tiles is skipped before any lookup.
  if (def.width <= 0 || def.height <= 0 || def.tiles.size() < static_cast<std::size_t>(def.width * def.height)) return;
  const Texture& texture = image(def.tileset);
  // Has to come after the call to `image`, which may be what creates the placeholder.
  const bool missing = &texture == placeholder_.get();
  const Pose2D pose = layer.gameObject().worldPose();
  const float z = layer.gameObject().position().z;
  const SDL_Color color = toSdl({1.0f, 1.0f, 1.0f, def.opacity});
  const int columns = std::max(1, def.tilesetColumns);
  const float tw = static_cast<float>(std::max(1, texture.width)), th = static_cast<float>(std::max(1, texture.height));
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int row = 0; row < def.height; ++row)
    for (int column = 0; column < def.width; ++column) {
      const int tile = layer.tileAt(column, row);
      if (tile < 0) continue;
      // The full range shows the whole checkerboard on each cell when the tileset is missing.
      float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
      if (!missing) {
        // With 8 columns of 32 pixel tiles, tile 10 is in column 2 of row 1, at pixel (64, 32). In
        // a 256x128 image that is u from 0.25 to 0.375 and v from 0.25 to 0.5.
        u0 = static_cast<float>((tile % columns) * def.tilePixels) / tw;
        v0 = static_cast<float>((tile / columns) * def.tilePixels) / th;
        u1 = u0 + static_cast<float>(def.tilePixels) / tw;
        v1 = v0 + static_cast<float>(def.tilePixels) / th;
      }
      const float x0 = static_cast<float>(column), x1 = x0 + 1.0f;
      // World y points up while rows count down, so row 2 spans y from -2 to -3 in the layer's
      // frame.
      const float y0 = -static_cast<float>(row), y1 = y0 - 1.0f;
      const auto corners = project(view, pose, z, {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}});
      // Only the cell that reaches behind the camera is left out; the rest of the layer is still
      // drawn.
      if (!corners) continue;
      // Taken before the four vertices are added, so the indices below point at this cell's own
      // corners. The whole layer then goes to SDL in one call.
      const int base = static_cast<int>(vertices.size());
      vertices.push_back(vertex((*corners)[0], color, u0, v0));
      vertices.push_back(vertex((*corners)[1], color, u1, v0));
      vertices.push_back(vertex((*corners)[2], color, u1, v1));
      vertices.push_back(vertex((*corners)[3], color, u0, v1));
      for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
  if (!vertices.empty())
    SDL_RenderGeometry(target_, texture.handle.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::drawSprite(const SpriteRenderer& sprite, const CameraView& view, bool onScreen) {
  const Texture& texture = image(sprite.sprite());
  const bool missing = &texture == placeholder_.get();
  const GameObject& object = sprite.gameObject();
  Vec2 size = sprite.size();
  // A zero or negative size on either axis replaces both: a 48x32 image becomes 1.5 by 1 world
  // units, and a missing image one unit square.
  if (size.x <= 0.0f || size.y <= 0.0f)
    size = missing ? Vec2{1.0f, 1.0f}
                   : Vec2{static_cast<float>(texture.width) / kSpritePixelsPerUnit, static_cast<float>(texture.height) / kSpritePixelsPerUnit};
  float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
  // Flipping swaps texture coordinates only, so the corners and the recorded rectangle stay the
  // same.
  if (sprite.flipX()) std::swap(u0, u1);
  if (sprite.flipY()) std::swap(v0, v1);
  const SDL_Color color = toSdl(sprite.color());
  const Pose2D pose = object.worldPose();
  if (onScreen) {
    // Not null here, since `collect` sets `onScreen` only for objects that have a screen label.
    // The sprite borrows the label's anchor.
    const TextLabel& label = *screenLabelOf(object);
    const ScreenLayout layout(view.screen());
    // Only the scale of the pose is used, so a screen sprite is not rotated. The absolute value
    // keeps the box positive under a mirroring scale, while the shift below keeps the sign and
    // moves to the other side.
    const Vec2 box = Vec2{size.x * std::abs(pose.scale.x), size.y * std::abs(pose.scale.y)} * (kLayoutPixelsPerUnit * layout.scale());
    // The offset counts in the sprite's own units, as its size does.
    const Vec2 shift = Vec2{sprite.offset().x * pose.scale.x, sprite.offset().y * pose.scale.y} * kLayoutPixelsPerUnit;
    const Vec2 topLeft =
        ScreenLayout::alignBox(label.def().anchor, layout.place(label.def().anchor, layoutPosition(object) + shift), box);
    drawQuad(target_, texture.handle.get(), boxAt(topLeft, box), color, u0, v0, u1, v1);
    keepDrawn(sprite, boxAt(topLeft, box));
    return;
  }
  // Without a size of its own or an offset, the picture is centred on the object; the offset moves
  // that centre in local units, before scale and rotation apply.
  const Vec2 h = size * 0.5f;
  const Vec2 o = sprite.offset();
  if (const auto corners = project(view, pose, object.position().z,
                                   {Vec2{o.x - h.x, o.y + h.y}, Vec2{o.x + h.x, o.y + h.y}, Vec2{o.x + h.x, o.y - h.y},
                                    Vec2{o.x - h.x, o.y - h.y}})) {
    drawQuad(target_, texture.handle.get(), *corners, color, u0, v0, u1, v1);
    keepDrawn(sprite, *corners);
  }
}

void Renderer::drawCloth(const Cloth& cloth, const CameraView& view) {
  const Texture& texture = image(cloth.def().sprite);
  const Pose2D pose = cloth.gameObject().worldPose();
  const float z = cloth.gameObject().position().z;
  const SDL_Color color = toSdl(cloth.def().color);
  const int columns = cloth.columns(), rows = cloth.rows();
  std::vector<SDL_Vertex> vertices;
  std::vector<bool> seen;
  vertices.reserve(cloth.particles().size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Vec3 p = cloth.particle(c, r);
      const Vec2 w = pose.apply({p.x, p.y});
      // The particle's own z is added to the object's, so folds towards or away from a perspective
      // camera show.
      const auto s = view.project({w.x, w.y, z + p.z});
      const Vec2 uv = cloth.textureCoordinate(c, r);
      // A particle behind the camera still gets a dummy vertex, because the indices below rely on
      // particle (c, r) being at r * columns + c. `seen` keeps the dummy out of every triangle.
      vertices.push_back(vertex(s ? s->pixel : Vec2{}, color, uv.x, uv.y));
      seen.push_back(s.has_value());
    }
  std::vector<int> indices;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      // With 4 columns, the cell at column 1 of row 1 has a = 5, b = 6, d = 9 and e = 10, giving
      // the triangles 5, 6, 10 and 5, 10, 9. Fewer than two rows or columns give no cells.
      const int a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      for (const std::array<int, 3> triangle : {std::array<int, 3>{a, b, e}, std::array<int, 3>{a, e, d}})
        if (seen[static_cast<std::size_t>(triangle[0])] && seen[static_cast<std::size_t>(triangle[1])] &&
            seen[static_cast<std::size_t>(triangle[2])])
          indices.insert(indices.end(), triangle.begin(), triangle.end());
    }
  if (!indices.empty())
    SDL_RenderGeometry(target_, texture.handle.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::drawText(const TextLabel& label, const CameraView& view) {
  const TextDef& def = label.def();
  const GameObject& object = label.gameObject();
  const Pose2D pose = object.worldPose();
  const Vec3 p = object.position();
  const SDL_Color color = toSdl(def.color);
  if (def.screenSpace) {
    const ScreenLayout layout(view.screen());
    const float em = def.fontSize * layout.scale() * std::abs(pose.scale.y);
    const int raster = rasterPixels(em, false);
    const TextEntry* entry = text(label, raster);
    if (!entry || !entry->texture.handle) return;
    // Makes up for the rounding and clamping of the raster size: an em of 30.4 pixels is
    // rasterised at 30 and drawn about 1.013 times larger, so texts scale smoothly with the
    // window.
    const float k = em / static_cast<float>(raster);
    const Vec2 box{static_cast<float>(entry->texture.width) * k, static_cast<float>(entry->texture.height) * k};
    const Vec2 topLeft = ScreenLayout::alignBox(def.anchor, layout.place(def.anchor, layoutPosition(object)), box);
    drawQuad(target_, entry->texture.handle.get(), boxAt(topLeft, box), color);
    keepDrawn(label, boxAt(topLeft, box));
    return;
  }
  // A world text's font size counts 32 to a world unit, as sprite pixels do.
  const float emWorld = def.fontSize / kSpritePixelsPerUnit;
  const float depth = view.depthOf(p);
  // Tested before the depth is turned into pixels per unit below, and before a texture is made for
  // a text that could not be shown.
  if (view.isPerspective() && depth < CameraView::kNearPlane) return;
  const int raster = rasterPixels(emWorld * std::abs(pose.scale.y) * view.pixelsPerUnit(depth), view.isPerspective());
  const TextEntry* entry = text(label, raster);
  if (!entry || !entry->texture.handle) return;
  // Dividing by the raster size cancels it out: with an em of 2 world units, a texture 100 pixels
  // wide at raster 50 is 4 units wide, and about the same at other rasters. The text therefore
  // keeps its world size as the raster steps.
  const Vec2 box = Vec2{static_cast<float>(entry->texture.width), static_cast<float>(entry->texture.height)} *
                   (emWorld / static_cast<float>(raster));
  const Vec2 f = anchorFractionOf(def.anchor);
  // Puts the anchor point at the object's origin, with y pointing up. A centred box of 4 by 2
  // units gets left -2 and top 1.
  const float left = -f.x * box.x, top = f.y * box.y;
  if (const auto corners = project(view, pose, p.z, {Vec2{left, top}, Vec2{left + box.x, top}, Vec2{left + box.x, top - box.y}, Vec2{left, top - box.y}})) {
    drawQuad(target_, entry->texture.handle.get(), *corners, color);
    keepDrawn(label, *corners);
  }
}

}  // namespace orv
