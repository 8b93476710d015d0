#include <exception>
#include <iostream>

#include "app/Cli.h"

int main(int argc, char** argv) {
  // Every error has its own message where it arises; this is the last guard, so that nothing the
  // game has not foreseen ends it without a word.
  try {
    return orv::runCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "orvane: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "orvane: stopped by an unknown error\n";
  }
  return 1;
}
