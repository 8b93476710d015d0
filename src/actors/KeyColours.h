#pragma once
// The six key colours: the tag of a key pick-up (and of its heads-up count), the tag of the door
// it opens, the key counter of the global state it adds to, what taking one adds to the score,
// and the price a door quotes for one when the player has none.

#include <string_view>

#include "state/Statics.h"

namespace orv {

struct KeyColour {
  std::string_view keyTag;
  std::string_view doorTag;
  int StaticsRecord::*counter;
  int keyScore;
  int doorPrice;
};

/// The colour whose key (and key label) carries this tag, or null.
const KeyColour* KeyColourOfKeyTag(std::string_view tag);
/// The colour whose door carries this tag, or null.
const KeyColour* KeyColourOfDoorTag(std::string_view tag);
/// The key count of that colour in the global state.
int& KeyCount(const KeyColour& colour);

}  // namespace orv
