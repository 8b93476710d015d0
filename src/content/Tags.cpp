/*
 * Holds the closed list of tags and looks a name up in it by linear search. The comparison is
 * exact, so "player" does not match "Player".
 */
#include "content/Tags.h"

#include <algorithm>

namespace orv {

const std::vector<std::string>& knownTags() {
  // Built once, at the first call, which lets static initialisers elsewhere use it; the reference
  // handed out stays valid until the program's statics are destroyed.
  static const std::vector<std::string> tags = {
      "Untagged",          "Player",         "PlayerDeatBox",  "Rock",        "RockLeftCollider",
      "RockRightCollider", "ElevatorBar",    "ElevatorRoom",   "BlueWheel",   "ElevatorEdge",
      "Treadmill",         "ElectricRockBC", "Elec",           "Fire",        "Plant",
      "KillArea",          "Water",          "ImmortalRay",    "HiddenWall",  "Knight",
      "KnightRed",         "KnightDeath",    "KnightMovement", "DontTouch",   "Exit",
      "DiamondYellow",     "DiamondGreen",   "DiamondRed",     "DiamondBlue", "DiamondPurple",
      "DiamondWhite",      "YellowKey",      "SkyBlueKey",     "BlueKey",     "GreenKey",
      "PurpleKey",         "RedKey",         "YellowDoor",     "SkyBlueDoor", "BlueDoor",
      "GreenDoor",         "PurpleDoor",     "RedDoor",        "CRPointer",
  };
  return tags;
}

bool isKnownTag(const std::string& tag) {
  const auto& tags = knownTags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace orv
