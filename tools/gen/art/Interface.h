#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

/// The map window: a parchment with a grid of 10 x 10 room cells. Cell (column c, row r) has
/// its top left corner at (kMapGridX + c * kMapCellWidth, kMapGridY + r * kMapCellHeight).
inline constexpr int kMapWidth = 576;
inline constexpr int kMapHeight = 320;
inline constexpr int kMapColumns = 10;
inline constexpr int kMapRows = 10;
inline constexpr int kMapCellWidth = 54;
inline constexpr int kMapCellHeight = 28;
inline constexpr int kMapGridX = (kMapWidth - kMapColumns * kMapCellWidth) / 2;
inline constexpr int kMapGridY = (kMapHeight - kMapRows * kMapCellHeight) / 2;

/// The key shop panel.
inline constexpr int kShopWidth = 640;
inline constexpr int kShopHeight = 400;

/// A named interface picture (file stem under sprites/ui/).
struct Sprite {
  std::string name;
  Canvas art;
};

enum class Bow { Ring, Diamond, Square, Clover, Triangle, Heart };

/// One of the six key colours, in the game's order. Each has its own bow shape, which its
/// door shows too, so keys and doors are told apart without relying on colour.
struct KeyColour {
  std::string name;  // file name part: yellow, sky_blue, blue, green, purple, red
  const Ramp<4>* ramp;
  Bow bow;
};

const std::vector<KeyColour>& keyColours();

/// Whether the point `d`, measured in pixels from the bow's centre, lies in the bow's shape (about
/// 16 pixels across).
bool inBow(Bow bow, Vec2 d);
/// The round wooden button with a gold rim that the heads-up display's buttons share.
Canvas woodButton(int size);
/// Lays an icon (flat shapes) onto a button, with an ink outline.
void drawIcon(Canvas& target, Canvas shape);
/// Old parchment filling the whole picture, with stains and darkened, slightly ragged edges.
Canvas parchmentSheet(int width, int height, std::uint64_t seed);

/// Every interface picture: buttons, on-screen arrows, keys, diamonds, coin, oxygen, the map
/// window and its covers and pointer, the key shop, and the six coloured doors.
std::vector<Sprite> interfaceSprites();

}  // namespace gen::art
