// The save reader on any bytes: it reads a record or says why not, never anything else. A record
// it reads must come back unchanged through the writer and through the save tool's JSON (compared as
// the text the writer makes of it, so that every NaN counts as the same).

#include <cstdlib>

#include "FuzzSupport.h"
#include "app/SaveTool.h"
#include "platform/support/JsonText.h"
#include "platform/support/Utf8.h"
#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const orv::SaveReadResult read = orv::readSaveText(orv::fuzz::textOf(data, size));
  if (!read.ok()) {
    if (read.error.back() != '.') std::abort();  // every message is a sentence
    return 0;
  }
  const std::string written = orv::writeSaveText(read.record);
  const orv::SaveReadResult again = orv::readSaveText(written);
  if (!again.ok() || orv::writeSaveText(again.record) != written) std::abort();

  // What `orvane save show` prints, and, when the strings are UTF-8 (JSON holds nothing else), what
  // `orvane save write` makes of it.
  const std::string json = orv::jsonText(orv::saveRecordToJson(read.record), 2);
  if (orv::firstInvalidUtf8(written) != std::string::npos) return 0;
  const orv::SaveJsonResult fromJson = orv::saveRecordFromJson(nlohmann::ordered_json::parse(json));
  if (!fromJson.ok() || orv::writeSaveText(fromJson.record) != written) std::abort();
  return 0;
}
