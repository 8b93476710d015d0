/*
 * Writes messages to standard error; logOnce keeps every distinct text in memory until the program
 * ends.
 */
#include "platform/support/Log.h"

#include <iostream>
#include <set>

namespace orv {

void logMessage(const std::string& message) { std::cerr << "orvane: " << message << '\n'; }

void logOnce(const std::string& message) {
  static std::set<std::string> said;
  if (said.insert(message).second) logMessage(message);
}

}  // namespace orv
