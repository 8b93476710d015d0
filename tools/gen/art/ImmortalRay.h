#pragma once

#include "Canvas.h"

namespace gen::art {

/// The immortality ray, one unit wide and three tall: a shaft of golden light falling from above,
/// brightest in its core, with motes of light in it. Rooms stretch it to the ray's area.
Canvas immortalRay();

}  // namespace gen::art
