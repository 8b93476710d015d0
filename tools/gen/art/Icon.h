#pragma once

#include <vector>

#include "Canvas.h"

namespace gen::art {

/// The sizes the game's icon is made in, in pixels a side: the usual sizes of desktop menus,
/// docks and window title bars.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

/// The game's icon, drawn at 32 x 32: the prince's head and shoulders in a castle window at
/// night, in a stone frame with rounded corners.
Canvas gameIcon();

/// The picture scaled to `size` x `size` by area averaging: whole multiples keep the pixels
/// sharp, smaller sizes blend them.
Canvas iconAt(const Canvas& icon, int size);

}  // namespace gen::art
