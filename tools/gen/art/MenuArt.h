#pragma once
// The in-game menu's own pictures: the buttons that restart the room and go back to the main
// menu, and the picture the room window shows for a room that has no picture yet.

#include "Canvas.h"

namespace gen::art {

/// The room picture window's stand-in, 16:9 like a room (448 x 252).
inline constexpr int kRoomPictureWidth = 448;
inline constexpr int kRoomPictureHeight = 252;

/// `restart_button` (64 x 64): a round arrow, the room starts over.
Canvas restartButton();
/// `menu_button` (64 x 64): a house, back to the main menu.
Canvas menuButton();
/// `room_picture_missing`: a framed parchment with an empty room sketched in and a question mark.
Canvas roomPictureMissing();

}  // namespace gen::art
