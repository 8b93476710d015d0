#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gen {

/// One pixel: 8-bit straight (not premultiplied) red, green, blue and alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr bool operator==(const Rgba&) const = default;
  /// The same colour with another opacity.
  constexpr Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

/// A ramp: the shades of one material, darkest first. Shading steps along a ramp, so every
/// pixel the tools draw stays a palette colour (apart from the opacity of glass, water and glows).
template <std::size_t N>
using Ramp = std::array<Rgba, N>;

/// The game's palette: warm stone and torchlight, a royal prince, six key colours that differ in
/// lightness as well as hue. Every sprite generator draws with these colours only.
namespace pal {

inline constexpr Rgba Clear{0, 0, 0, 0};
inline constexpr Rgba Ink{31, 20, 32, 255};  // outlines
inline constexpr Rgba White{244, 239, 230, 255};

inline constexpr Ramp<6> Stone{{{50, 38, 42, 255},
                                {70, 55, 58, 255},
                                {99, 81, 80, 255},
                                {132, 111, 104, 255},
                                {168, 147, 132, 255},
                                {206, 188, 166, 255}}};
inline constexpr Ramp<4> Brick{{{33, 22, 27, 255}, {45, 31, 36, 255}, {61, 42, 47, 255}, {80, 56, 60, 255}}};
inline constexpr Ramp<5> Wood{
    {{63, 38, 22, 255}, {96, 58, 32, 255}, {138, 86, 48, 255}, {178, 122, 68, 255}, {216, 164, 104, 255}}};
inline constexpr Ramp<4> Gold{
    {{122, 74, 18, 255}, {196, 138, 34, 255}, {240, 192, 64, 255}, {255, 240, 160, 255}}};
inline constexpr Ramp<4> Skin{
    {{142, 80, 56, 255}, {201, 138, 100, 255}, {234, 180, 140, 255}, {248, 212, 176, 255}}};
inline constexpr Ramp<3> Hair{{{58, 32, 22, 255}, {92, 52, 32, 255}, {128, 80, 44, 255}}};
inline constexpr Ramp<4> Tunic{
    {{30, 42, 90, 255}, {47, 70, 144, 255}, {74, 108, 200, 255}, {126, 158, 230, 255}}};
inline constexpr Ramp<4> Cape{
    {{90, 22, 36, 255}, {146, 44, 52, 255}, {200, 70, 62, 255}, {232, 122, 90, 255}}};
inline constexpr Ramp<3> Cream{{{138, 122, 94, 255}, {191, 174, 138, 255}, {230, 216, 180, 255}}};
inline constexpr Ramp<3> Leather{{{58, 34, 24, 255}, {94, 58, 38, 255}, {132, 84, 52, 255}}};
inline constexpr Ramp<4> Moss{
    {{35, 58, 34, 255}, {60, 98, 48, 255}, {94, 143, 60, 255}, {141, 187, 82, 255}}};
inline constexpr Ramp<5> Water{
    {{20, 54, 92, 255}, {31, 90, 140, 255}, {58, 140, 192, 255}, {114, 194, 228, 255}, {196, 236, 248, 255}}};
inline constexpr Ramp<5> Fire{
    {{138, 30, 16, 255}, {210, 72, 26, 255}, {242, 136, 42, 255}, {255, 200, 74, 255}, {255, 244, 176, 255}}};
inline constexpr Ramp<5> Metal{
    {{44, 44, 56, 255}, {80, 80, 94, 255}, {124, 124, 138, 255}, {180, 180, 192, 255}, {232, 232, 240, 255}}};
inline constexpr Ramp<5> Parchment{{{106, 74, 44, 255},
                                    {168, 132, 90, 255},
                                    {210, 180, 132, 255},
                                    {232, 210, 164, 255},
                                    {244, 230, 196, 255}}};
inline constexpr Ramp<3> Night{{{20, 26, 58, 255}, {36, 48, 106, 255}, {60, 78, 150, 255}}};
inline constexpr Ramp<3> Spark{{{42, 60, 200, 255}, {90, 208, 255, 255}, {200, 244, 255, 255}}};
inline constexpr Ramp<3> Bone{{{150, 140, 124, 255}, {200, 192, 174, 255}, {236, 230, 214, 255}}};
inline constexpr Ramp<4> Ash{
    {{42, 38, 36, 255}, {74, 68, 64, 255}, {110, 102, 96, 255}, {148, 138, 128, 255}}};

// The six key, door and diamond colours. Besides the hue they differ in lightness (yellow and
// sky blue light, green and red middle, blue and purple dark), and each key has its own bow shape.
inline constexpr Ramp<4> KeyYellow{
    {{150, 100, 16, 255}, {226, 170, 30, 255}, {250, 214, 72, 255}, {255, 246, 176, 255}}};
inline constexpr Ramp<4> KeySkyBlue{
    {{40, 120, 160, 255}, {90, 190, 232, 255}, {150, 224, 250, 255}, {220, 248, 255, 255}}};
inline constexpr Ramp<4> KeyBlue{
    {{20, 24, 110, 255}, {36, 56, 190, 255}, {70, 100, 236, 255}, {150, 170, 255, 255}}};
inline constexpr Ramp<4> KeyGreen{
    {{20, 84, 40, 255}, {44, 150, 64, 255}, {100, 202, 90, 255}, {180, 238, 150, 255}}};
inline constexpr Ramp<4> KeyPurple{
    {{66, 24, 100, 255}, {128, 56, 176, 255}, {176, 100, 220, 255}, {226, 176, 248, 255}}};
inline constexpr Ramp<4> KeyRed{
    {{110, 20, 24, 255}, {200, 44, 44, 255}, {240, 100, 84, 255}, {255, 180, 160, 255}}};
inline constexpr Ramp<4> GemWhite{
    {{150, 160, 180, 255}, {206, 214, 228, 255}, {236, 242, 250, 255}, {255, 255, 255, 255}}};

/// The colour one step lighter (steps > 0) or darker (steps < 0) on its ramp; colours that are
/// on no ramp, and the ends of a ramp, stay as they are. Opacity is kept.
Rgba shifted(Rgba colour, int steps);

/// The colour's place on its ramp, 0 (darkest) to 1 (lightest), or its plain luminance when it
/// is on no ramp. Used to recolour a figure with another ramp (burnt, electrified).
double lightness(Rgba colour);

/// The ramp entry that best matches the given lightness (0 darkest .. 1 lightest).
template <std::size_t N>
constexpr Rgba at(const Ramp<N>& ramp, double level) {
  const double clamped = level < 0 ? 0 : (level > 1 ? 1 : level);
  const auto index = static_cast<std::size_t>(clamped * (N - 1) + 0.5);
  return ramp[index];
}

}  // namespace pal
}  // namespace gen
