/*
 * Draws a scene into a texture, reads the pixels back into an Image and moves such images to and
 * from PNG files. writeScreenshot runs the whole path: it opens an OffscreenCanvas, captures the
 * engine's scene and writes the file. The drawing itself is in captureScene, which works on
 * whatever SDL renderer it is given, so the caller must keep that renderer and its Renderer alive
 * during the call. Failures come back as false or null with the reason in the error string.
 */
#include "platform/devices/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <system_error>

#include "platform/support/Files.h"
#include "platform/support/SdlHandles.h"
#include "platform/media/Renderer.h"

namespace orv {

namespace {

// SDL keeps no texture bigger than this on the machines the game runs on.
constexpr int kMaxPictureSide = 8192;


// Holds SDL's video subsystem for as long as it lives.
struct VideoSubsystem {
  bool ok = false;
  VideoSubsystem() {
    // Video is already running, perhaps for a window, so its driver stays. The extra init only
    // raises SDL's count for the subsystem, and the matching quit in the destructor will not shut
    // it down for the other user.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      return;
    }
    // Without a display of its own the offscreen driver is the one that draws with OpenGL; the hint
    // is taken back at once so that a window made later gets the desktop's driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  ~VideoSubsystem() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

}  // namespace

struct OffscreenCanvas::Handles {
  // Destroyed bottom up: the renderer before its window or surface, the video subsystem last.
  std::unique_ptr<VideoSubsystem> video;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
};

std::uint32_t Image::pixel(int x, int y) const {
  // Each pixel takes four bytes: in a picture 10 wide, (3, 2) is pixel 2 * 10 + 3 = 23 and starts
  // at byte 92. Nothing checks the range, so x and y must lie inside the picture.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return static_cast<std::uint32_t>(rgba[i]) << 24 | static_cast<std::uint32_t>(rgba[i + 1]) << 16 |
         static_cast<std::uint32_t>(rgba[i + 2]) << 8 | rgba[i + 3];
}

bool readPng(const std::string& file, Image& image, std::string& error) {
  std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(file.c_str()));
  if (!loaded) {
    error = file + ": cannot be read as PNG: " + IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha whatever the machine's byte
  // order, which is the layout Image promises. Image is not touched until this conversion has
  // succeeded.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = file + ": cannot be converted: " + SDL_GetError();
    return false;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  // Copied row by row because a surface may pad its rows: pitch can be larger than width * 4,
  // while Image has no gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  return true;
}

bool writePng(const std::string& file, const Image& image, std::string& error) {
  // The buffer must match the sides exactly, since SDL will read height rows of width * 4 bytes
  // straight from it.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = file + ": no picture to write";
    return false;
  }
  // The surface borrows the image's bytes instead of copying them, so the image must outlive it.
  // SDL asks for a non-const pointer, but saving only reads.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = file + ": " + SDL_GetError();
    return false;
  }
  // The picture is written in full under another name and then renamed over the target, so a
  // failed save leaves the old file alone.
  const std::string temporary = temporaryPathFor(file);
  if (IMG_SavePNG(surface.get(), temporary.c_str()) != 0) {
    error = file + ": cannot be written: " + IMG_GetError();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = file + ": cannot be written: " + ec.message();
    // The message has already been taken from ec, so it can be reused here to swallow a failed
    // clean-up.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool captureScene(SDL_Renderer* target, Renderer& renderer, const Scene* scene, ScreenSize size, Image& image,
                  std::string& error) {
  // Checked before anything is allocated; the largest picture, 8192 by 8192, needs 268,435,456
  // bytes of pixels.
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
    error = "a picture of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
            " pixels cannot be drawn (1 to " + std::to_string(kMaxPictureSide) + " a side)";
    return false;
  }
  std::unique_ptr<SDL_Texture, TextureDeleter> texture(
      SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height));
  if (!texture) {
    error = std::string("no texture to draw the picture into: ") + SDL_GetError();
    return false;
  }
  // Remembered so that a capture in the middle of other drawing hands the renderer back with the
  // target it had.
  SDL_Texture* previous = SDL_GetRenderTarget(target);
  if (SDL_SetRenderTarget(target, texture.get()) != 0) {
    error = std::string("cannot draw into a texture: ") + SDL_GetError();
    return false;
  }
  renderer.draw(scene, size);
  image.width = size.width;
  image.height = size.height;
  image.rgba.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4, 0);
  // Reads from the current target, so it has to come before the target is restored. When it fails,
  // the image already has its new size.
  const bool read = SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.width * 4) == 0;
  if (!read) error = std::string("cannot read the picture back: ") + SDL_GetError();
  // Restored whether or not the read worked, and before the texture is freed on return.
  SDL_SetRenderTarget(target, previous);
  return read;
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::open(const std::filesystem::path& assetsDir, std::string& error) {
  auto handles = std::make_unique<Handles>();
  handles->video = std::make_unique<VideoSubsystem>();
  if (handles->video->ok) {
    // Only a carrier for the OpenGL renderer: pictures go into textures of their own size, so 16
    // by 16 is enough.
    handles->window.reset(SDL_CreateWindow("Orvane", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    if (handles->window) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      handles->renderer.reset(
          SDL_CreateRenderer(handles->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
      // The hint covers this one creation, so renderers made later are free to choose.
      SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
  }
  if (!handles->renderer) {
    // Kept now because the fallback's own SDL calls may overwrite the error; the final message
    // gives both reasons.
    const std::string why = SDL_GetError();
    // The window goes before the video subsystem it belongs to. The software renderer draws into a
    // plain surface and needs neither.
    handles->window.reset();
    handles->video.reset();
    handles->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    if (handles->surface) handles->renderer.reset(SDL_CreateSoftwareRenderer(handles->surface.get()));
    if (!handles->renderer) {
      error = "no renderer to draw pictures with: " + why + "; " + SDL_GetError();
      return nullptr;
    }
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(handles), assetsDir));
}

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Handles> handles, const std::filesystem::path& assetsDir)
    : handles_(std::move(handles)), renderer_(std::make_unique<Renderer>(handles_->renderer.get(), assetsDir)) {
  SDL_RendererInfo info;
  driver_ = SDL_GetRendererInfo(handles_->renderer.get(), &info) == 0 ? info.name : "unknown";
}

// The Renderer draws through the SDL renderer in handles_, so it must go first. The destructor is
// defined here because Handles is complete only in this file.
OffscreenCanvas::~OffscreenCanvas() { renderer_.reset(); }

bool OffscreenCanvas::capture(const Scene* scene, ScreenSize size, Image& image, std::string& error) {
  return captureScene(handles_->renderer.get(), *renderer_, scene, size, image, error);
}

bool writeScreenshot(Engine& engine, ScreenSize size, const std::string& file, std::string& error) {
  const auto canvas = OffscreenCanvas::open(engine.resources().root(), error);
  Image image;
  // Each step runs only if the one before succeeded, so error holds the reason of the first
  // failure and no file is written without a captured picture.
  return canvas && canvas->capture(engine.scene(), size, image, error) && writePng(file, image, error);
}

}  // namespace orv
