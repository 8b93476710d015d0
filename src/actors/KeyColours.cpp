#include "actors/KeyColours.h"

#include <array>

namespace orv {

namespace {

// The red door asks 10000 although the shop sells the red key for 9999: at 9999 coins the red door
// still says they are too few.
constexpr std::array<KeyColour, 6> kColours{{
    {"YellowKey", "YellowDoor", &StaticsRecord::YellowKeys, 20, 2000},
    {"SkyBlueKey", "SkyBlueDoor", &StaticsRecord::SkyBlueKeys, 40, 4000},
    {"BlueKey", "BlueDoor", &StaticsRecord::BlueKeys, 60, 5000},
    {"GreenKey", "GreenDoor", &StaticsRecord::GreenKeys, 80, 6000},
    {"PurpleKey", "PurpleDoor", &StaticsRecord::PurpleKeys, 100, 8000},
    {"RedKey", "RedDoor", &StaticsRecord::RedKeys, 120, 10000},
}};

}  // namespace

const KeyColour* KeyColourOfKeyTag(std::string_view tag) {
  for (const KeyColour& c : kColours)
    if (c.keyTag == tag) return &c;
  return nullptr;
}

const KeyColour* KeyColourOfDoorTag(std::string_view tag) {
  for (const KeyColour& c : kColours)
    if (c.doorTag == tag) return &c;
  return nullptr;
}

int& KeyCount(const KeyColour& colour) { return Statics.*colour.counter; }

}  // namespace orv
