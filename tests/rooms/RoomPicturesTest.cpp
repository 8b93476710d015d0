// The room pictures of the in-game map follow the rooms: every numbered room has its picture in
// assets/Screenshots, and the committed picture is what the game draws of the room now. Drawing
// may differ by a few edge pixels between graphics drivers, so pictures are compared with a
// tolerance far below what one moved tile or pick-up changes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RoomPictures.h"
#include "platform/devices/Screenshot.h"

namespace orv {
namespace {

const std::string kAssets = std::string(ORVANE_SOURCE_DIR) + "/assets";

// Pixels of which some channel differs by more than a driver's rounding.
int differentPixels(const Image& a, const Image& b) {
  int count = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c) differs = differs || std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 24;
    count += differs ? 1 : 0;
  }
  return count;
}

TEST(RoomPictures, EveryRoomHasItsPictureAsTheGameDrawsItNow) {
  std::string error;
  const auto canvas = OffscreenCanvas::open(kAssets, error);
  ASSERT_NE(canvas, nullptr) << error;
  const auto rooms = picturedRooms(kAssets);
  ASSERT_FALSE(rooms.empty());
  for (const std::string& room : rooms) {
    SCOPED_TRACE("room " + room);
    const std::string file = kAssets + "/Screenshots/" + roomPictureFile(room);
    Image shipped, now;
    ASSERT_TRUE(readPng(file, shipped, error)) << error << " (make the pictures with: orvane --room-pictures assets/Screenshots)";
    ASSERT_TRUE(drawRoomPicture(kAssets, room, *canvas, now, error)) << error;
    ASSERT_EQ(shipped.width, now.width);
    ASSERT_EQ(shipped.height, now.height);
    // One tile of the room is about 1200 pixels of the picture.
    EXPECT_LT(differentPixels(shipped, now), 300)
        << file << " is not what the room looks like now: orvane --room-pictures assets/Screenshots";
  }
}

TEST(RoomPictures, AreNamedLikeTheRoomButtonsOfTheMap) {
  EXPECT_EQ(roomPictureFile("001"), "1.png");
  EXPECT_EQ(roomPictureFile("033"), "33.png");
  EXPECT_EQ(roomPictureFile("100"), "100.png");
  for (const std::string& room : picturedRooms(kAssets)) EXPECT_NE(room, "000") << "000 shares the cell of room 1";
}

}  // namespace
}  // namespace orv
