#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

/// One looping animation of a trap: its frames (saved as `<name>_<n>.png`), the order they play
/// in (indices into `frames`, a frame may come back), and its speed.
struct TrapAnimation {
  std::string name;
  std::vector<Canvas> frames;
  std::vector<int> order;
  int fps = 8;
};

/// A spinning saw blade, one unit square: its teeth turn a little from frame to frame.
TrapAnimation saw();

/// A flame, one unit square, flickering. The body leans when the game turns it.
TrapAnimation flame();

/// An electric barrier over a pit two units wide and one deep: two emitter posts and the arcs
/// between them. The frames that play in the first 40% of a loop are dark, so a barrier that
/// switches off in that part of its loop (as the game makes it) stands dark.
TrapAnimation electricBarrier();

/// A biting plant, one unit square, standing on the floor: a bud in the first fifth of a loop
/// (its small hit box), then it grows up, opens its jaws and bites.
TrapAnimation plant();

/// A treadmill three units wide and one tall: a belt over rollers, its top running to the right
/// (shown mirrored for one running left).
TrapAnimation treadmill();

/// The animation controller of a trap (assets/animations/<Name>.json): one looping state playing
/// the frames `sprites/traps/<name>_<n>` in their order, no flags.
std::string trapControllerJson(const TrapAnimation& animation);

}  // namespace gen::art
