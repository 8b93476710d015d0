#include "state/SaveLoad.h"

#include <exception>
#include <type_traits>

#include "platform/support/Files.h"
#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"
#include "state/Statics.h"

namespace orv {

namespace {

bool tryWrite(const std::string& path, const GameData& record, const std::string& safetyCopy = {}) noexcept {
  try {
    return writeSaveFile(path, record, safetyCopy).ok();
  } catch (const std::exception&) {
    return false;
  }
}

// A crash in the middle of a save leaves its temporary file; the save it held never counted.
void removeLeftovers() noexcept {
  try {
    removeLeftoverTemporary(mainSavePath());
    removeLeftoverTemporary(fallbackSavePath());
  } catch (const std::exception&) {
    // Out of memory building a path: the leftover stays, harmless.
  }
}

// The next save replaces the unreadable file: a copy of it stays for mending (one, the latest).
void keepUnreadable(const std::string& path) noexcept {
  try {
    copyFile(path, path + kUnreadableSuffix);
  } catch (const std::exception&) {
    // Out of memory: the file is not kept, the game goes on.
  }
}

SaveReadResult tryRead(const std::string& path) noexcept {
  try {
    return readSaveFile(path);
  } catch (const std::exception& failure) {
    SaveReadResult result;
    result.error = path + ": " + failure.what() + ".";
    return result;
  }
}

}  // namespace

std::string mainSavePath() { return dataDirectory() + kMainSaveName; }

std::string fallbackSavePath() { return dataDirectory() + kFallbackSaveName; }

std::string savingProblem() {
  const FileStatus status = checkWritableDirectory(dataDirectory(), mainSavePath());
  return status ? std::string() : status.message();
}

GameData takeRecordFromStatics() {
  GameData record;
  // A shared object is copied as its pointer, so the record holds Statics' own list and array.
  visitSavedFields<StaticsRecord>([&](auto member, auto savedAs) { record.*savedAs = Statics.*member; });
  return record;
}

void putRecordIntoStatics(const GameData& record, SharedObjects shared) {
  visitSavedFields<StaticsRecord>([&](auto member, auto savedAs) {
    using Member = std::remove_cvref_t<decltype(Statics.*member)>;
    if (kIsSharedObject<Member> && shared == SharedObjects::KeepStatics) return;
    Statics.*member = record.*savedAs;
  });
  Statics.PrevScore = record.Score;
  Statics.IsNormalDeath = false;
  Statics.IsWaterDeath = false;
  Statics.IsFireDeath = false;
  Statics.IsElecDeath = false;
}

void SaveLoad::Save() {
  try {
    const GameData record = takeRecordFromStatics();
    Statics.TempSavedGame = record;
    if (!tryWrite(mainSavePath(), record, fallbackSavePath())) tryWrite(fallbackSavePath(), record);
  } catch (const std::exception&) {
    // Out of memory while copying the record: the game goes on with the state it has.
  }
}

void SaveLoad::Load() {
  removeLeftovers();
  try {
    GameData loaded;
    if (const std::string main = mainSavePath(); fileExists(main)) {
      SaveReadResult fromMain = tryRead(main);
      if (fromMain.ok()) {
        loaded = std::move(fromMain.record);
      } else {
        keepUnreadable(main);
        Statics.errormsg = fromMain.error + kFallbackNotice;
        if (const std::string fallback = fallbackSavePath(); fileExists(fallback)) {
          SaveReadResult fromFallback = tryRead(fallback);
          if (fromFallback.ok()) loaded = std::move(fromFallback.record);
        }
      }
    }
    putRecordIntoStatics(loaded, SharedObjects::FromRecord);
    Statics.DeletedObjectsNamesReset = *loaded.DeletedObjectsNames;
    Statics.TempSavedGame = loaded;
  } catch (const std::exception&) {
    // Out of memory while copying the record: the game goes on with the state it has.
  }
}

void SaveLoad::SaveLocally() {
  try {
    Statics.DeletedObjectsNamesReset = *Statics.DeletedObjectsNames;
  } catch (const std::exception&) {
    // Out of memory: the restart copy stays as it was; the save below still runs.
  }
  Save();
}

void SaveLoad::LoadLocally() {
  try {
    // The list object stays the same, so the snapshot, which shares it, sees the restored list too;
    // the visited rooms are not restored at all: rooms entered since the last save stay visited.
    *Statics.DeletedObjectsNames = Statics.DeletedObjectsNamesReset;
    putRecordIntoStatics(Statics.TempSavedGame, SharedObjects::KeepStatics);
  } catch (const std::exception&) {
    // Out of memory while copying the list: the game goes on with the state it has.
  }
}

}  // namespace orv
