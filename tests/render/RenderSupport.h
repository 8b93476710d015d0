#pragma once
// Shared by the drawing tests: an X display for window tests, a folder of test images, scenes built
// in code, and looking at pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/devices/Screenshot.h"
#include "support/TempDirectory.h"

namespace orv::test {

/// Nothing in these tests may need a sound card.
inline const bool kSilentSoundDevice = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

/// Makes sure window tests have an X display: the one in DISPLAY, else an Xvfb this test program
/// starts (and stops at its end). False, with the reason, when there is neither.
bool ensureDisplay(std::string& why);

/// Skips the test, visibly, when there is no display to open windows on.
#define ORV_NEED_DISPLAY()                                   \
  do {                                                       \
    std::string why_;                                        \
    if (!::orv::test::ensureDisplay(why_)) GTEST_SKIP() << why_; \
  } while (false)

/// A colour as 0xRRGGBBAA.
constexpr std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(b) << 8 | a;
}

/// A picture of one colour with an optional 1-pixel frame of another (to see where its edges went).
Image solidImage(int width, int height, std::uint32_t colour);
/// A tileset of `count` tiles of `pixels` each in one row, tile i coloured `colours[i]`.
Image tilesetImage(int pixels, const std::vector<std::uint32_t>& colours);
/// Writes `image` to `<assets>/<path>.png`, making folders as needed.
void putImage(const std::filesystem::path& assets, const std::string& path, const Image& image);

/// Counts the pixels of a picture inside a rectangle that satisfy `test`.
int countPixels(const Image& image, int left, int top, int right, int bottom, const std::function<bool(std::uint32_t)>& test);
/// True when the colour is within `tolerance` of `expected` in each of red, green and blue.
bool near(std::uint32_t colour, std::uint32_t expected, int tolerance = 8);

/// An engine whose only scene ("Test") is built by `build`, loaded in its first frame.
std::unique_ptr<Engine> engineWithScene(const std::filesystem::path& assets, std::function<void(Scene&)> build);

}  // namespace orv::test
