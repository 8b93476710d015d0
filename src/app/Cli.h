#pragma once

namespace orv {

/// Runs the program as its command line asks: the game, the headless runner, or a tool.
int runCommandLine(int argc, char** argv);

}  // namespace orv
