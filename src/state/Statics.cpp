/*
 * Defines the global record; a reset assigns a default-built one, which brings its own new list
 * and array.
 */
#include "state/Statics.h"

namespace orv {

StaticsRecord Statics;

void ResetStaticsToStartUp() { Statics = StaticsRecord{}; }

}  // namespace orv
