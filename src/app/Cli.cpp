#include "app/Cli.h"

namespace orv {

int runCommandLine(int, char**) { return 0; }

}  // namespace orv
