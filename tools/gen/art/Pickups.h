#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Interface.h"
#include "Prince.h"

namespace gen::art {

/// A taken diamond or key turning into a burst of light that spreads and fades: 6 frames of
/// 32 x 32, the last one all but clear, so that what is taken is gone when the animation ends.
std::vector<Canvas> sparkle();

/// A door opening: the planks break into dust that bursts out of the doorway and settles, 4
/// frames of 32 x 64, the last one all but clear.
std::vector<Canvas> doorDust();

/// The map lying in a room: a rolled parchment tied with a ribbon, 32 x 32.
Canvas mapScroll();

/// The prince's brother: the prince's standing frames in other clothes (a green tunic, a purple
/// cape), facing left towards a prince who comes in from the left.
std::vector<Canvas> brotherIdle(const std::vector<PrinceAnimation>& prince);

/// The end-of-game display: a parchment banner, 384 x 128.
Canvas congratulations();

/// A door's message to a player without its key, 296 x 38: whether his coins buy one in the shop.
Canvas doorMessage(bool canBuy);

/// A key colour's shape alone (the bow of its key), large and outlined, 32 x 32, for the heads-up
/// display beside the key count, where the key itself is too small to show it.
Canvas keySymbol(const KeyColour& colour);

}  // namespace gen::art
