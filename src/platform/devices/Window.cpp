/*
 * Runs the desktop window: it opens SDL, the window and a renderer, turns SDL events into calls on
 * DesktopInput, and draws scenes to the screen. Events enter through pollEvents or waitForEvents
 * and pass one by one through handleEvent, which keeps key, pointer and gamepad input apart from
 * the window's own events. Those change closeRequested_, focused_ and minimized_, which the game
 * reads through closeRequested and away. Positions are converted from window units to pixels with
 * the current sizes, so resizing needs no stored scale. Drawing is independent of the events and
 * goes through renderer_, which capture shares.
 */
#include "platform/devices/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/Renderer.h"
#include "platform/media/View.h"
#include "platform/devices/Screenshot.h"
#include "platform/support/Log.h"
#include "platform/support/SdlHandles.h"

namespace orv {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;


struct Subsystems {
  // SDL counts inits for each subsystem, so the destructor gives back exactly what was taken here,
  // and nothing when the init failed.
  bool ok = SDL_InitSubSystem(kSubsystems) == 0;
  Subsystems() = default;
  ~Subsystems() {
    if (ok) SDL_QuitSubSystem(kSubsystems);
  }
  Subsystems(const Subsystems&) = delete;
  Subsystems& operator=(const Subsystems&) = delete;
};

// Tries three renderers in turn: OpenGL in step with the display, then any accelerated driver,
// then software. Each must support drawing into textures, which capture depends on. Returns null
// when all three fail, with SDL's error from the last try.
SDL_Renderer* createRenderer(SDL_Window* window) {
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, kAccelerated | SDL_RENDERER_PRESENTVSYNC);
  // Dropped before the second try, which would otherwise ask for OpenGL again.
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (!r) r = SDL_CreateRenderer(window, -1, kAccelerated | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return r;
}

// Leaves key unset when it returns false, so callers may read it only after true. Several keys can
// map to one Key, such as Enter on the main block and on the keypad.
bool gameKey(int keycode, Key& key) {
  switch (keycode) {
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP:
    case SDLK_SPACE: key = Key::Up; return true;  // Space jumps, as desktop players expect
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    default: return false;
  }
}

// The game's icon from the assets; false (and one line in the log) when it cannot be read.
bool setIcon(SDL_Window* window, const std::filesystem::path& assetsDir) {
  const std::filesystem::path file = assetsDir / Window::kIconFile;
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> icon(IMG_Load(file.string().c_str()));
  if (!icon) {
    logOnce("the window has no icon: " + file.string() + ": " + IMG_GetError());
    return false;
  }
  // SDL makes its own copy of the icon, so the surface can be freed on return.
  SDL_SetWindowIcon(window, icon.get());
  return true;
}

// Translates SDL's button letters into positions on the pad, A being the bottom one. Buttons not
// listed return false and are ignored by the caller.
bool padButton(Uint8 button, PadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
  }
}

// The negative side of a Sint16 reaches one step further: -32768 / 32767 is just below -1, and the
// clamp brings it back. A half push of 16384 gives about 0.5.
float axisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

struct Window::Handles {
  // Destroyed bottom up: gamepads and the renderer before the window, the subsystems last.
  std::unique_ptr<Subsystems> sdl;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::vector<std::unique_ptr<SDL_GameController, ControllerDeleter>> gamepads;
};

std::unique_ptr<Window> Window::open(const std::filesystem::path& assetsDir, ScreenSize size, std::string& error) {
  // The mouse is one touch and a finger is a touch: neither should pose as the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  auto handles = std::make_unique<Handles>();
  handles->sdl = std::make_unique<Subsystems>();
  if (!handles->sdl->ok) {
    error = std::string("no window can be opened: ") + SDL_GetError();
    return nullptr;
  }
  // Sides of zero or less are raised to 1, so a bad size still asks SDL for a real window.
  handles->window.reset(SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, size.width),
                                         std::max(1, size.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!handles->window) {
    error = std::string("no window can be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(handles->window.get(), 320, 180);
  // A missing icon does not stop the opening; the result is only kept for hasIcon, once the Window
  // exists to hold it.
  const bool icon = setIcon(handles->window.get(), assetsDir);
  handles->renderer.reset(createRenderer(handles->window.get()));
  if (!handles->renderer) {
    error = std::string("the window has nothing to draw with: ") + SDL_GetError();
    return nullptr;
  }
  auto window = std::unique_ptr<Window>(new Window(std::move(handles), assetsDir));
  window->hasIcon_ = icon;
  return window;
}

Window::Window(std::unique_ptr<Handles> handles, const std::filesystem::path& assetsDir)
    : handles_(std::move(handles)), renderer_(std::make_unique<Renderer>(handles_->renderer.get(), assetsDir)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(handles_->renderer.get(), &info) == 0) {
    driver_ = info.name;
    // Asks what the renderer really got: the flag was only a request, and the software fallback
    // does not make it.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
}

// The Renderer works through the SDL renderer in handles_, so it is destroyed before that.
Window::~Window() { renderer_.reset(); }

ScreenSize Window::pixelSize() const {
  ScreenSize s;
  // Falls back to the window's size in desktop units when the renderer cannot tell its output
  // size.
  if (SDL_GetRendererOutputSize(handles_->renderer.get(), &s.width, &s.height) != 0) SDL_GetWindowSize(handles_->window.get(), &s.width, &s.height);
  // Never below 1 by 1, so code that divides by a side does not meet zero.
  return {std::max(1, s.width), std::max(1, s.height)};
}

// SDL's desktop fullscreen flag contains the bit of ordinary fullscreen, so this is true for
// either kind.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(handles_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(handles_->window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

// SDL reports the mouse in window units, and on a high-density screen a window 1280 units wide may
// have 2560 pixels. Both sizes are passed on so the point can be scaled.
Vec2 Window::touchPosition(float windowX, float windowY) const {
  ScreenSize units;
  SDL_GetWindowSize(handles_->window.get(), &units.width, &units.height);
  return touchFromWindowPoint({windowX, windowY}, units, pixelSize());
}

void Window::handleKey(DesktopInput& input, int keycode, bool down) {
  // A and D stand in for tilting the device, left as -1 and right as 1, and never reach the game
  // as keys.
  if (keycode == SDLK_a || keycode == SDLK_d) {
    input.tiltKey(keycode == SDLK_a ? -1 : 1, down);
    return;
  }
  // The keycode goes along with the key because the up arrow and Space both give Key::Up, and the
  // key alone would not tell which one was released.
  if (Key key; gameKey(keycode, key)) down ? input.keyDown(key, keycode) : input.keyUp(key, keycode);
}

void Window::pollEvents(DesktopInput& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(input, e);
}

void Window::waitForEvents(DesktopInput& input, int milliseconds) {
  // A wait that leaves the event in the queue would end SDL's next round of polling before it.
  SDL_Event e;
  // The event that ended the wait has been taken off the queue, so it is handled here first;
  // polling then hands on the rest in order.
  if (SDL_WaitEventTimeout(&e, milliseconds)) handleEvent(input, e);
  pollEvents(input);
}

void Window::handleEvent(DesktopInput& input, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(input, e.window.event); break;
    case SDL_KEYDOWN:
      // The system repeats a held key as further key-down events. Skipping them keeps one press as
      // one press, and stops a held F11 from flipping fullscreen back and forth.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        setFullscreen(!fullscreen());
        break;
      }
      handleKey(input, e.key.keysym.sym, true);
      break;
    case SDL_KEYUP: handleKey(input, e.key.keysym.sym, false); break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL made up from a finger are skipped, since the finger arrives as its
      // own event below.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.pointerDown(DesktopInput::kMouse, touchPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.pointerMove(DesktopInput::kMouse, touchPosition(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.pointerUp(DesktopInput::kMouse, touchPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window.
      const Vec2 at = touchFromWindowPoint({e.tfinger.x, e.tfinger.y}, {1, 1}, pixelSize());
      // Ids below zero become 0, so a finger is always handed on with an id of zero or more.
      const std::int64_t id = std::max<std::int64_t>(0, e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) input.pointerDown(id, at);
      if (e.type == SDL_FINGERMOTION) input.pointerMove(id, at);
      if (e.type == SDL_FINGERUP) input.pointerUp(id, at);
      break;
    }
    // Here the event's number is a device index, good only for opening the pad. Later events for
    // the pad carry its instance id instead.
    case SDL_CONTROLLERDEVICEADDED:
      // Pads plugged in before the start are announced like this too.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) handles_->gamepads.emplace_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Erasing the entry also closes the pad through its deleter. Pads are matched by instance
      // id, the number that removal events carry.
      std::erase_if(handles_->gamepads, [&](const auto& pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == e.cdevice.which;
      });
      input.padRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (PadButton button; padButton(e.cbutton.button, button)) input.padButton(e.cbutton.which, button, e.cbutton.state == SDL_PRESSED);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // An axis event tells of one axis only, but padStick takes both, so either one makes the
      // code read the whole left stick afresh.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
        // Null when no open pad has this id, for example for an event still queued after the pad
        // was removed.
        if (!pad) break;
        input.padStick(e.caxis.which, axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                       axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
      }
      break;
    default: break;
  }
}

void Window::handleWindowEvent(DesktopInput& input, int event) {
  // Taken before the switch so that only the step from present to away lets the input go. Losing
  // the focus and then being minimised calls letGo once, not twice.
  const bool wasAway = away();
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
    default: break;
  }
  // What is held when the window goes is let go: its releases may never reach a window in the
  // background.
  if (away() && !wasAway) input.letGo();
}

void Window::present(const Scene* scene, const std::optional<PixelRect>& focusRing) {
  // Measured once, so the scene and the focus ring use the same size within the frame.
  const ScreenSize size = pixelSize();
  renderer_->draw(scene, size);
  // Drawn after the scene so that it lies on top, and before the present that shows both.
  if (focusRing) renderer_->drawFocusRing(*focusRing, size);
  SDL_RenderPresent(handles_->renderer.get());
}

bool Window::capture(const Scene* scene, ScreenSize size, Image& image, std::string& error) {
  return captureScene(handles_->renderer.get(), *renderer_, scene, size, image, error);
}

}  // namespace orv
