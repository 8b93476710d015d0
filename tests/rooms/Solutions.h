#pragma once
// The rooms' ways through (tests/solutions/) and the chain they make.
//
// A solution is an input script NNN.txt, or NNN-WORD.txt for another way through room NNN (a way
// up a side passage, say); it is played from the room's record NNN.save.json, the saved game a
// player arrives with, by `orvane --continue`, so from the entry and with everything the record
// holds. Its line "# next room: MMM" names the room it must end in; a way that cannot go on yet
// says "# reaches x: X" or "# reaches x below: X" instead and ends the chain there.
//
// The chain: room 000's record is a new game's; every other room's record is what the solution
// leading into it leaves (the state dump's "arrival"). Following the next rooms from 000 reaches
// every solution, and no two solutions lead into the same room, so that each record has exactly
// one maker.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SaveTool.h"
#include "platform/support/JsonText.h"
#include "support/Dump.h"
#include "support/Program.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace orv::test {

inline const std::filesystem::path kSolutions = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "solutions";

struct Solution {
  std::string name;  ///< the script's name without ".txt": "006", "021-up"
  std::string room;  ///< the room it is played in: the name's first three characters
  std::string next;  ///< the room it must end in; "" for a way that ends in its room
  std::string reachesX, reachesXBelow;  ///< where a way that ends in its room must bring the prince

  std::filesystem::path script() const { return kSolutions / (name + ".txt"); }
  friend void PrintTo(const Solution& s, std::ostream* os) { *os << s.name << ".txt"; }
};

/// The record that room's solutions start from.
inline std::filesystem::path recordOf(const std::string& room) { return kSolutions / (room + ".save.json"); }

/// What the script's line "MARKER VALUE" says; "" when it has none.
inline std::string markedIn(const std::filesystem::path& script, const std::string& marker) {
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(marker, 0) != 0) continue;
    std::string value = line.substr(marker.size());
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(" \r") + 1);
    return value;
  }
  return {};
}

/// "006" or "006-WORD" (letters, digits).
inline bool isSolutionName(const std::string& name) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (name.size() < 3 || !std::all_of(name.begin(), name.begin() + 3, digit)) return false;
  if (name.size() == 3) return true;
  return name.size() > 4 && name[3] == '-' &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

/// Every solution in the folder, by name.
inline std::vector<Solution> allSolutions() {
  std::vector<Solution> found;
  for (const auto& entry : std::filesystem::directory_iterator(kSolutions)) {
    if (entry.path().extension() != ".txt") continue;
    Solution s;
    s.name = entry.path().stem().string();
    s.room = s.name.substr(0, 3);
    s.next = markedIn(entry.path(), "# next room:");
    s.reachesX = markedIn(entry.path(), "# reaches x:");
    s.reachesXBelow = markedIn(entry.path(), "# reaches x below:");
    found.push_back(std::move(s));
  }
  std::sort(found.begin(), found.end(), [](const Solution& a, const Solution& b) { return a.name < b.name; });
  return found;
}

struct Chain {
  std::vector<Solution> order;        ///< every solution after the one whose record it starts from
  std::vector<std::string> problems;  ///< what keeps a solution off the chain, or a record from one maker
};

/// The solutions in the order the chain makes their records: from room 000, each room's ways
/// through (in name order) and then, depth first, the rooms they lead into.
inline Chain chainOf(const std::vector<Solution>& solutions) {
  Chain chain;
  std::map<std::string, std::vector<const Solution*>> inRoom;
  std::map<std::string, std::vector<std::string>> makers;  // room -> the solutions leading into it
  for (const Solution& s : solutions) {
    if (!isSolutionName(s.name)) {
      chain.problems.push_back(s.name + ".txt: a solution is named NNN.txt or NNN-WORD.txt after its room");
      continue;
    }
    inRoom[s.room].push_back(&s);
    if (!s.next.empty()) makers[s.next].push_back(s.name);
  }
  for (const auto& [room, names] : makers) {
    if (room == "000")
      chain.problems.push_back(names.front() + ".txt leads into room 000, whose record is a new game's");
    else if (names.size() > 1)
      chain.problems.push_back("room " + room + " is the next room of " + names[0] + ".txt and " + names[1] +
                               ".txt; its record can have one maker only (end the other way with \"# reaches x:\")");
  }
  std::set<std::string> reached;
  std::vector<std::string> rooms{"000"};
  while (!rooms.empty()) {
    const std::string room = rooms.back();
    rooms.pop_back();
    if (!reached.insert(room).second) continue;
    std::vector<std::string> nextRooms;
    for (const Solution* s : inRoom[room]) {
      chain.order.push_back(*s);
      if (!s->next.empty()) nextRooms.push_back(s->next);
    }
    rooms.insert(rooms.end(), nextRooms.rbegin(), nextRooms.rend());
  }
  for (const auto& [room, list] : inRoom)
    if (!reached.count(room))
      chain.problems.push_back("room " + room + " has a way through (" + list.front()->name +
                               ".txt), but no way from room 000 leads into it: the solution of the room before "
                               "must name it in \"# next room: " + room + "\"");
  return chain;
}

/// A record as the game reads it, in the save tool's JSON (every field, in the file's order).
inline nlohmann::ordered_json normalRecord(const nlohmann::ordered_json& json, std::string& error) {
  const SaveJsonResult read = saveRecordFromJson(json);
  error = read.error;
  return read.ok() ? saveRecordToJson(read.record) : nlohmann::ordered_json();
}

/// The record in a file of the save tool's JSON; null with the reason when it cannot be read.
inline nlohmann::ordered_json readRecord(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + " cannot be read";
    return nullptr;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = file.string() + " is no JSON";
    return nullptr;
  }
  const nlohmann::ordered_json record = normalRecord(parsed, error);
  if (!error.empty()) error = file.string() + ": " + error;
  return record;
}

/// How two lists differ: the entries only one of them holds, or where they part.
inline std::string listDifference(const nlohmann::ordered_json& here, const nlohmann::ordered_json& there,
                                  const std::string& hereWords, const std::string& thereWords) {
  if (here.size() == there.size()) {
    std::string parts;
    for (std::size_t i = 0; i < here.size(); ++i)
      if (here[i] != there[i])
        parts += (parts.empty() ? "" : "; ") + std::string("entry ") + std::to_string(i) + " is " + jsonText(here[i]) +
                 " " + hereWords + ", " + jsonText(there[i]) + " " + thereWords;
    return parts;
  }
  std::multiset<std::string> onlyHere, onlyThere;
  for (const auto& v : here) onlyHere.insert(jsonText(v));
  for (const auto& v : there)
    if (const auto it = onlyHere.find(jsonText(v)); it != onlyHere.end())
      onlyHere.erase(it);
    else
      onlyThere.insert(jsonText(v));
  const auto joined = [](const std::multiset<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) text += (text.empty() ? "" : ", ") + e;
    return text.empty() ? std::string("none") : text;
  };
  return std::to_string(here.size()) + " entries " + hereWords + ", " + std::to_string(there.size()) + " " +
         thereWords + "; only " + hereWords + ": " + joined(onlyHere) + "; only " + thereWords + ": " + joined(onlyThere);
}

/// The fields in which two records differ, each with both values, as the words call them:
/// "Score: 4640 left by the way, 4600 in the record".
inline std::vector<std::string> differences(const nlohmann::ordered_json& here, const nlohmann::ordered_json& there,
                                            const std::string& hereWords, const std::string& thereWords) {
  std::vector<std::string> found;
  for (const auto& [field, value] : here.items()) {
    const auto other = there.find(field);
    const nlohmann::ordered_json otherValue = other == there.end() ? nlohmann::ordered_json() : *other;
    if (value == otherValue) continue;
    if (value.is_array() && otherValue.is_array())
      found.push_back(field + ": " + listDifference(value, otherValue, hereWords, thereWords));
    else
      found.push_back(field + ": " + jsonText(value) + " " + hereWords + ", " + jsonText(otherValue) + " " + thereWords);
  }
  return found;
}

/// The end state of a script played with the real program (`orvane --continue`) from a record
/// (the save tool's JSON); `ok` false with the reason in `error` when the program could not run it.
struct SolutionRun {
  bool ok = false;
  std::string error;
  Dump end{nlohmann::json::object()};
};

/// Plays the input script at `script` so, from `record`.
inline SolutionRun playFrom(const nlohmann::ordered_json& record, const std::filesystem::path& script) {
  SolutionRun run;
  const TempDirectory data;
  const std::string binary = ORVANE_BINARY;
  if (const std::string failed = installSave(jsonText(record, 2), data.path()); !failed.empty()) {
    run.error = "the record cannot be written as a save: " + failed;
    return run;
  }
  const ProgramRun played = runProgram(binary + " --headless --data-dir " + data.path() + " --continue --input " +
                                       script.string() + " --dump-state -");
  if (played.status != 0) {
    run.error = script.filename().string() + " cannot be played: " + played.err;
    return run;
  }
  run.end = Dump::parse(played.out);
  run.ok = true;
  return run;
}

inline SolutionRun playSolution(const Solution& solution, const nlohmann::ordered_json& record) {
  return playFrom(record, solution.script());
}

}  // namespace orv::test
