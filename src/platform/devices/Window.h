#pragma once
// The desktop window: resizable, F11 switches fullscreen, drawn with SDL's OpenGL renderer (the
// software one only where there is no other), in step with the display when it offers that.
// Sizes are in real pixels also on high-density screens; closing the window asks the game to end.
// The window is away while it has lost the focus or is minimised (or hidden); the game stands still
// then, and whatever was held when it went is let go.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/DesktopInput.h"
#include "platform/media/View.h"
#include "platform/scene/Engine.h"

namespace orv {

class Renderer;
struct Image;
}  // namespace orv
union SDL_Event;
namespace orv {

class Window {
 public:
  /// The size a window opens at unless asked otherwise.
  static constexpr ScreenSize kDefaultSize{1280, 720};
  /// The window's icon, in the assets folder.
  static constexpr const char* kIconFile = "icons/orvane_128.png";

  /// Opens a window of `size` (in the desktop's units) titled "Orvane", with the game's icon; null
  /// with the reason when there is no display or no renderer.
  static std::unique_ptr<Window> open(const std::filesystem::path& assetsDir, ScreenSize size, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Hands every event since the last call to `input`, and handles the window's own (F11, close,
  /// focus, minimising).
  void pollEvents(DesktopInput& input);
  /// True once the window was closed.
  bool closeRequested() const { return closeRequested_; }
  /// True while the window has lost the focus or is minimised or hidden.
  bool away() const { return !focused_ || minimized_; }
  /// Sleeps until an event comes or the time is up (for a window that is away), then hands on every
  /// event there is, as `pollEvents` does.
  void waitForEvents(DesktopInput& input, int milliseconds);
  /// The drawable size in pixels.
  ScreenSize pixelSize() const;
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;
  /// SDL's name of the renderer ("opengl", "software", ...).
  const std::string& driver() const { return driver_; }
  /// True when presenting waits for the display.
  bool vsync() const { return vsync_; }
  /// True when the window shows the game's icon (a missing icon file is no reason not to play).
  bool hasIcon() const { return hasIcon_; }

  /// Draws the scene into the window and shows it, with the gamepad's focus ring around that
  /// rectangle (screen pixels) when one is given.
  void present(const Scene* scene, const std::optional<PixelRect>& focusRing = std::nullopt);
  /// Draws the scene at `size` offscreen into `image`, as a headless run would.
  bool capture(const Scene* scene, ScreenSize size, Image& image, std::string& error);

 private:
  struct Handles;
  Window(std::unique_ptr<Handles> handles, const std::filesystem::path& assetsDir);
  Vec2 touchPosition(float windowX, float windowY) const;
  void handleKey(DesktopInput& input, int keycode, bool down);
  void handleEvent(DesktopInput& input, const SDL_Event& event);
  void handleWindowEvent(DesktopInput& input, int event);

  std::unique_ptr<Handles> handles_;
  std::unique_ptr<Renderer> renderer_;
  std::string driver_;
  bool vsync_ = false;
  bool hasIcon_ = false;
  bool closeRequested_ = false;
  bool focused_ = true;  // until the desktop says otherwise: not every desktop gives a new window the focus
  bool minimized_ = false;
};

}  // namespace orv
