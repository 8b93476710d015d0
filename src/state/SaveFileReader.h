#pragma once
// Reads a save file into the saved-game record. The reader takes every file the game has ever
// written and is tolerant of hand edits (elements in any order, unknown or missing elements,
// booleans as 1/0, numbers with white space, a leading "+" or an exponent); a file it cannot take
// gives a message that says what is wrong and where (see docs/SAVES.md).

#include <string>
#include <string_view>

#include "state/GameData.h"

namespace orv {

/// A record read from a save file, or why it could not be read.
struct SaveReadResult {
  /// The record read; fields the file does not hold keep their initial values. Meaningless when
  /// `error` is set.
  GameData record;
  /// Empty when the file was read; else a sentence saying what is wrong and where (line and column,
  /// or the element), ending in a full stop.
  std::string error;

  /// True when the file was read.
  bool ok() const { return error.empty(); }
};

/// Reads a record from the text of a save file (UTF-8, with or without a byte-order mark).
SaveReadResult readSaveText(std::string_view text);

/// Reads a record from the save file at `path`; a file over 16 MiB is refused without being read.
/// Messages begin with the path.
SaveReadResult readSaveFile(const std::string& path);

}  // namespace orv
