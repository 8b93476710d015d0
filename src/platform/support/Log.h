#pragma once
// The engine's log: messages for players and designers on standard error.

#include <string>

namespace orv {

/// Writes one line to the log.
void logMessage(const std::string& message);
/// Writes the line only the first time this exact message is logged in this run.
void logOnce(const std::string& message);

}  // namespace orv
