/*
 * Turns a save record into JSON and back, and puts the `show`, `write` and `check` commands on
 * top. Both directions walk the fields with `GameData::visitFields`, so names and order come from
 * one place; on the way back, the field's type picks the `fromJson` overload that checks and
 * stores the value. Errors travel up as strings, empty when all is well, to the command that
 * prints them. `RunSaveTool` parses the words, runs one command and returns its exit status.
 */
#include "app/SaveTool.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>

#include "app/RecordJson.h"
#include "platform/support/Files.h"
#include "platform/support/JsonText.h"
#include "state/NumberText.h"
#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

std::string describe(const Json& value) { return jsonQuote(value, 40); }

// Each fromJson gives what is wrong with `value` for the field `name`, or an empty string.
std::string fromJson(const Json& value, const std::string& name, bool& field) {
  if (!value.is_boolean()) return name + ": expected true or false, got " + describe(value);
  field = value.get<bool>();
  return {};
}

std::string fromJson(const Json& value, const std::string& name, int& field) {
  bool fits = false;
  // Compared in its own unsigned type first: read as signed, 18446744073709551615 would turn into
  // -1 and seem to fit. A number with a fraction part, even 3.0, matches neither branch and is
  // refused.
  if (value.is_number_unsigned()) {
    fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  } else if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  }
  if (!fits) return name + ": expected a whole number that fits in 32 bits, got " + describe(value);
  field = static_cast<int>(value.get<std::int64_t>());
  return {};
}

std::string fromJson(const Json& value, const std::string& name, float& field) {
  // A number goes through its shortest decimal text so that it rounds to a float once, as in a save file.
  std::string text;
  if (value.is_number()) {
    // The shortest text of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer cannot run out.
    char buffer[32];
    const double number = value.get<double>();
    text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
  } else if (value.is_string()) {
    text = value.get<std::string>();
  } else {
    return name + ": expected a number (or \"NaN\", \"INF\", \"-INF\"), got " + describe(value);
  }
  // Strings take the same path as numbers, so `parseFloat` alone decides which words pass. It also
  // refuses a double too large for a float.
  const ParsedNumber<float> parsed = parseFloat(text);
  if (!parsed) return name + ": " + describe(value) + " is not a number that fits in a 32-bit float";
  field = parsed.value;
  return {};
}

std::string fromJson(const Json& value, const std::string& name, std::string& field) {
  if (!value.is_string()) return name + ": expected a string, got " + describe(value);
  field = value.get<std::string>();
  return {};
}

std::string fromJson(const Json& value, const std::string& name, NameList& names) {
  if (!value.is_array()) return name + ": expected a list of strings, got " + describe(value);
  // Filled apart and moved over at the end, so a bad entry leaves `names` as it was.
  NameList read;
  for (std::size_t i = 0; i < value.size(); ++i) {
    std::string entry;
    // The index goes into the name, so a message points at the entry: a bad third entry of `names`
    // is reported as `names[2]`.
    if (std::string error = fromJson(value[i], name + "[" + std::to_string(i) + "]", entry); !error.empty()) {
      return error;
    }
    read.push_back(std::move(entry));
  }
  names = std::move(read);
  return {};
}

std::string fromJson(const Json& value, const std::string& name, Vec3& position) {
  if (!value.is_object()) return name + ": expected an object with x, y and z, got " + describe(value);
  // Components are stored as they are met: one left out keeps its value, and those before a bad
  // one are already changed. The position counts only when the result is empty.
  for (const auto& [key, component] : value.items()) {
    float* const target = key == "x"   ? &position.x
                          : key == "y" ? &position.y
                          : key == "z" ? &position.z
                                       : nullptr;
    if (target == nullptr) return name + "." + key + ": unknown field (the position has x, y and z)";
    if (std::string error = fromJson(component, name + "." + key, *target); !error.empty()) return error;
  }
  return {};
}

std::string fromJson(const Json& value, const std::string& name, RoomArray& rooms) {
  if (!value.is_array()) return name + ": expected a list of whole numbers, got " + describe(value);
  if (value.size() > rooms.size()) {
    return name + ": " + std::to_string(value.size()) + " entries, but there are only " +
           std::to_string(rooms.size()) + " rooms";
  }
  // Starts as zeros, so a list of 3 entries sets rooms 0 to 2 and clears the rest, whatever
  // `rooms` held before.
  RoomArray read{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (std::string error = fromJson(value[i], name + "[" + std::to_string(i) + "]", read[i]);
        !error.empty()) {
      return error;
    }
  }
  rooms = read;
  return {};
}

int show(const std::string& file, std::ostream& out, std::ostream& err) {
  const SaveReadResult read = readSaveFile(file);
  if (!read.ok()) {
    err << read.error << '\n';
    return 1;
  }
  out << jsonText(saveRecordToJson(read.record), 2) << '\n';
  return 0;
}

int write(const std::string& jsonFile, const std::string& outFile, std::ostream& out, std::ostream& err) {
  std::string text;
  if (const FileStatus read = readWholeFile(jsonFile, text); !read) {
    err << read.message() << '\n';
    return 1;
  }
  JsonTextError error;
  const std::optional<Json> json = parseJsonText<Json>(text, error);
  if (!json) {
    err << jsonFile << ": " << jsonLineAndColumn(text, error.byte) << ": " << error.problem << '\n';
    return 1;
  }
  // A JSON file that is bad in any way returns before `writeSaveFile`, so an existing output file
  // is then left untouched.
  const SaveJsonResult made = saveRecordFromJson(*json);
  if (!made.ok()) {
    err << jsonFile << ": " << made.error << '\n';
    return 1;
  }
  if (const FileStatus written = writeSaveFile(outFile, made.record); !written) {
    err << written.message() << '\n';
    return 1;
  }
  out << "Wrote " << outFile << '\n';
  return 0;
}

int check(const std::string& file, std::ostream& out) {
  const SaveReadResult read = readSaveFile(file);
  if (!read.ok()) {
    // Goes to `out`, not `err`: that the file is unreadable is the answer asked for, and the exit
    // status tells the two answers apart.
    out << "not readable: " << read.error << '\n';
    return 1;
  }
  out << file << ": readable\n";
  return 0;
}

}  // namespace

Json saveRecordToJson(const GameData& record) {
  Json json = Json::object();
  // The ordered JSON type keeps keys as they were inserted, so the output follows the order of the
  // visit.
  GameData::visitFields(record, [&](const char* name, const auto& field) { json[name] = fieldToJson(field); });
  return json;
}

SaveJsonResult saveRecordFromJson(const Json& json) {
  SaveJsonResult result;
  if (!json.is_object()) {
    result.error = "expected a JSON object with the record's fields, got " + describe(json);
    return result;
  }
  std::set<std::string> known;
  GameData::visitFields(result.record, [&](const char* name, auto& field) {
    known.insert(name);
    // The visit runs on to the last field whatever happens. Without this line, a good field after
    // a bad one would overwrite the error with an empty string.
    if (!result.error.empty()) return;
    // A field missing from the JSON is passed over, which leaves the value that the new record
    // began with.
    if (const auto found = json.find(name); found != json.end()) result.error = fromJson(*found, name, field);
  });
  if (!result.ok()) return result;
  // Unknown names are looked for only once the known fields are good, so a wrong value is reported
  // before a misspelt name.
  for (const auto& [key, value] : json.items()) {
    if (known.count(key) == 0) {
      result.error = key + ": unknown field (the save record has no field of that name)";
      return result;
    }
  }
  return result;
}

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Looks into, writes and checks Orvane save files.", "orvane save");
  // Exactly one subcommand must be given, so once `show` and `write` are ruled out below, it is
  // `check`.
  app.require_subcommand(1);
  std::string file;
  std::string jsonFile;
  std::string outFile;
  CLI::App* const showCommand = app.add_subcommand("show", "Print the record in a save file as JSON.");
  showCommand->add_option("FILE", file, "The save file")->required();
  CLI::App* const writeCommand =
      app.add_subcommand("write", "Write a save file from JSON (left-out fields keep their initial values).");
  writeCommand->add_option("JSON", jsonFile, "The JSON file")->required();
  writeCommand->add_option("OUT", outFile, "The save file to write")->required();
  CLI::App* const checkCommand =
      app.add_subcommand("check", "Say whether a save file is readable, and if not why.");
  checkCommand->add_option("FILE", file, "The save file")->required();

  try {
    // CLI11 takes a vector of arguments in reverse order, last word first.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::Success& help) {
    // `CLI::Success` derives from `CLI::ParseError`, so it must be caught first, or `--help` would
    // end as a bad command line with status 2.
    return app.exit(help, out, err);
  } catch (const CLI::ParseError& failure) {
    err << failure.what() << "\n\n" << app.help();
    return 2;
  }

  try {
    if (showCommand->parsed()) return show(file, out, err);
    if (writeCommand->parsed()) return write(jsonFile, outFile, out, err);
    return check(file, out);
  } catch (const std::exception& failure) {
    err << "orvane save: " << failure.what() << '\n';
    return 1;
  }
}

}  // namespace orv
