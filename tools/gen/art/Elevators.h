#pragma once

#include <vector>

#include "Canvas.h"

namespace gen::art {

/// The platform of an elevator: a riveted iron plate, 2 x 0.25 units.
Canvas elevatorPlatform();

/// The column under an elevator, 0.5 x 1 unit. It is stretched to the column's height as the
/// elevator moves, so it is the same on every row: an iron piston with lit and shaded flanks.
Canvas elevatorColumn();

/// A spring, 0.75 x 1 unit: a coil on a base plate, stretched with the spring's collider.
Canvas springCoil();

/// The deck of an elevator room, 3 x 0.375 units: planks on an iron frame.
Canvas elevatorRoomDeck();

/// A blue cog wheel, 0.5 x 0.5 units, turned by an eighth of a tooth pitch per frame (4 frames).
std::vector<Canvas> blueWheel();

/// An elevator bar, 0.25 x 1 unit: the rail of an elevator shaft, stretched to its area.
Canvas elevatorBar();

}  // namespace gen::art
