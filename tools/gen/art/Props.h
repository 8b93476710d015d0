#pragma once

#include <vector>

#include "Canvas.h"

namespace gen::art {

/// A pushable rock, one unit square.
Canvas rock();

/// The four frames of a rock breaking apart, from the first cracks to rubble and dust.
std::vector<Canvas> rockWreck();

/// A wooden crate, one unit square.
Canvas crate();

}  // namespace gen::art
