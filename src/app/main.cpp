#include "app/Cli.h"

int main(int argc, char** argv) { return orv::runCommandLine(argc, argv); }
