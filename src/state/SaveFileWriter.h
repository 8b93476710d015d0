#pragma once
// Writes the saved-game record as a save file: UTF-8 XML, one element per field in the record's
// order, so that files written by every version of the game read alike (see docs/SAVES.md).

#include <string>

#include "platform/support/Files.h"
#include "state/GameData.h"

namespace orv {

/// The save-file text of `record`. Reading it back gives the same record: strings keep every
/// character (carriage returns, white-space-only strings and control characters are written as
/// character references so that no XML reader changes them), floats keep their 32-bit value.
std::string writeSaveText(const GameData& record);

/// Replaces the save file at `path` with `record` as a whole (written beside it, synced and renamed
/// over it); a failure leaves the previous file as it was.
FileStatus writeSaveFile(const std::string& path, const GameData& record);

}  // namespace orv
