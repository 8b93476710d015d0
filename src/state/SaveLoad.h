#pragma once
// Moves the progress between Statics, the in-memory snapshot `Statics.TempSavedGame` that restarts
// go back to, and the save files in the data directory.
//
// Two files: the main save file, written by every save and read when the main menu starts, and a
// fallback file, written only when the main one cannot be written and read only when the main one
// cannot be read. None of the routines lets a failure reach its caller.

#include <string>

#include "state/GameData.h"

namespace orv {

/// Name of the main save file, appended as it stands to the data directory.
inline constexpr const char* kMainSaveName = "/OrvaneSave.xml";
/// Name of the fallback save file, appended as it stands to the data directory.
inline constexpr const char* kFallbackSaveName = "/OrvaneSaveTemp.xml";
/// Appended to the main save file's name for the copy of it that is kept when it cannot be read, so
/// that the next save, which replaces it, does not lose what may still be mended.
inline constexpr const char* kUnreadableSuffix = ".unreadable";
/// Appended to the reading failure's message in `Statics.errormsg`.
inline constexpr const char* kFallbackNotice = " Loading from Temp Save";

/// The path of the main save file in the current data directory.
std::string mainSavePath();
/// The path of the fallback save file in the current data directory.
std::string fallbackSavePath();
/// What stands in the way of saving in the current data directory, or "" when saves can be written
/// (the game says it once, at start, rather than losing every save in silence).
std::string savingProblem();

/// A new record holding the saved fields of Statics; all other fields keep their initial values.
/// The record holds Statics' own list of destroyed objects and visited-room array (shared, not
/// copied), so later changes to either show in the record too.
GameData takeRecordFromStatics();

/// Whether putting a record back also puts back the two objects a record shares with Statics: the
/// list of destroyed objects and the visited-room array.
enum class SharedObjects { FromRecord, KeepStatics };

/// Copies the saved fields of `record` into Statics, sets `PrevScore` to its score so the score label
/// shows it without counting, and clears the four death causes. With `FromRecord` Statics takes the
/// record's list and array objects themselves (shared, not copied); with `KeepStatics` it keeps its own.
void putRecordIntoStatics(const GameData& record, SharedObjects shared);

/// The four routines that save and restore the progress.
class SaveLoad {
 public:
  /// Takes a record from Statics, makes it the snapshot and writes it to the main save file (or, if
  /// that fails, to the fallback file; if that fails too, the game goes on unsaved).
  static void Save();
  /// Reads the main save file into Statics and the snapshot: the defaults when there is no file; the
  /// fallback file (or the defaults) with a message in `Statics.errormsg` when it cannot be read.
  static void Load();
  /// Keeps a copy of the list of destroyed objects for restarts, then saves.
  static void SaveLocally();
  /// Restores the snapshot and the list of destroyed objects of the last local save or load; reads
  /// no file. Rooms visited since stay visited.
  static void LoadLocally();
};

}  // namespace orv
