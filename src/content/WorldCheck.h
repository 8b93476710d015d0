#pragma once
// Checks of the world as a whole, over every numbered room, beyond what each room alone can say:
//
// - exits follow the map: an exit on a room's right side leads to the room drawn to its right on
//   the in-game map, one in its ceiling to the room drawn above, and so on (room 000 counts as
//   drawn left of room 001, where the way begins);
// - every way into a room is a way back: a room that an exit leads to has an exit back;
// - every room can be reached from room 000;
// - no door traps the player for good: walking the rooms in the order they are reached from 000,
//   every door's key is one found on the way or one the shop sells for the coins that the
//   diamonds and keys on the way (and the tutorial's) give, after the keys bought before;
// - no door on the way on needs coins: a player may have spent them all, or lost them to deaths,
//   so every door that is not marked `offTheWay` (a door guarding treasure only) has its key lying
//   in the rooms before it or in its own room, one for each door of its colour met so far (a key
//   the player holds opens whatever door of its colour he stands at). The tutorial's door is the
//   exception: room 000 gives its coins anew at every entry, and they buy its key.
//
// The coins are counted generously (every pick-up of every room reached so far, none lost to
// deaths), so the check finds what no player can overcome, not what a careless one might.

#include <map>
#include <string>
#include <vector>

#include "platform/support/Math.h"

namespace orv {

class ContentLibrary;
class Scene;

/// What the world check needs to know of one room.
struct RoomContents {
  struct Exit {
    std::string object;  ///< the exit's object name
    Vec3 at;             ///< where it stands on the room's screen, from the point the room camera looks at
    std::string to;      ///< `RoomToLoad`
  };
  struct Door {
    std::string object;
    std::string tag;  ///< its colour's door tag, "YellowDoor" ...
    std::string backRoom, back;  ///< its other side, when it has one
    bool offTheWay = false;      ///< it guards treasure only; the way on does not pass it
  };
  std::string name;
  std::vector<Exit> exits;
  int coins = 0;                      ///< what its diamonds and keys add to the score
  std::map<std::string, int> keys;    ///< keys lying in the room, by the tag of the door they open
  std::vector<Door> doors;
};

/// The coins a game has in room 000 before anything is taken: the tutorial's.
inline constexpr int kTutorialCoins = 1800;

/// Reads the exits, pick-ups and doors of a built room.
RoomContents roomContentsOf(const Scene& scene);
/// The problems of the world made of these rooms; empty when there are none.
std::vector<std::string> checkWorld(const std::vector<RoomContents>& rooms);
/// Builds every numbered room of the content and checks the world they make.
std::vector<std::string> checkWorld(ContentLibrary& content);

}  // namespace orv
