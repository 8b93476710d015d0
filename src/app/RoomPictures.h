#pragma once
// The pictures of the rooms that the in-game map opens from a visited room's cell: each numbered
// room from "001" on, drawn by the game itself as it looks when a player first enters it, without
// the prince and without the heads-up display, 16:9, into `Screenshots/N.png` where N is the room
// number without leading zeros (the name of the room's button on the map). `orvane
// --room-pictures DIR` writes them; a test checks that the shipped ones match the rooms.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/devices/Screenshot.h"

namespace orv {

/// The size the pictures are drawn at.
inline constexpr ScreenSize kRoomPictureSize{640, 360};

/// The rooms that have a picture on the map: every numbered room but "000" (which shares room 1's
/// cell), in order.
std::vector<std::string> picturedRooms(const std::string& assetsDir);
/// The file name of a room's picture: "001" -> "1.png".
std::string roomPictureFile(const std::string& room);

/// Draws the room of `assetsDir` as a fresh game would first show it; false with the reason.
bool drawRoomPicture(const std::string& assetsDir, const std::string& room, OffscreenCanvas& canvas, Image& image,
                     std::string& error);

/// Writes the picture of every pictured room into `outDir`; the exit status (0, or 1 with the
/// reasons on `err`).
int writeRoomPictures(const std::string& assetsDir, const std::string& outDir, std::ostream& out, std::ostream& err);

}  // namespace orv
