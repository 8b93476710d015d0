#pragma once
// Writes the saved-game record as a save file: UTF-8 XML, one element per field in the record's
// order, so that files written by every version of the game read alike (see docs/SAVES.md).

#include <string>

#include "platform/support/Files.h"
#include "state/GameData.h"

namespace orv {

/// The save-file text of `record`. Reading it back with the game's reader gives the same record:
/// strings keep every character (carriage returns, white-space-only strings and control characters
/// are written as character references), floats keep their 32-bit value. A string holding a control
/// character other than tab, line feed and carriage return, or U+FFFE or U+FFFF, makes a file that
/// other XML 1.0 readers refuse: XML 1.0 allows those characters in no form, not even as references.
std::string writeSaveText(const GameData& record);

/// Replaces the save file at `path` with `record` as a whole (written beside it, synced and renamed
/// over it); a failure leaves the previous file as it was. In a folder that takes no new files the
/// file is written in place, after `safetyCopy` (when given) is written with the same record.
FileStatus writeSaveFile(const std::string& path, const GameData& record, const std::string& safetyCopy = {});

}  // namespace orv
