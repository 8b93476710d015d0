#pragma once
// Walks a state record through its field list: moves every listed field away from its initial value
// (each to a value of its own), and names the listed fields in which two records differ. Tests use
// them to show that whatever copies, saves or dumps a record carries every field of its list.

#include <string>
#include <tuple>
#include <vector>

#include "state/GameData.h"

namespace orv::test {

/// The names of the record's listed fields, in the list's order.
template <class Record>
std::vector<std::string> listedNames() {
  std::vector<std::string> names;
  std::apply([&](const auto&... f) { (names.emplace_back(f.name), ...); }, Record::fields());
  return names;
}

template <class Record>
std::vector<std::string> differingFields(const Record& a, const Record& b);

inline bool sameField(const GameData& a, const GameData& b) { return differingFields(a, b).empty(); }
template <class T>
bool sameField(const T& a, const T& b) {
  return a == b;
}

/// The names of the listed fields whose values differ between `a` and `b`, in the list's order.
template <class Record>
std::vector<std::string> differingFields(const Record& a, const Record& b) {
  std::vector<std::string> names;
  const auto addIfDiffering = [&](const auto& f) {
    if (!sameField(f.in(a), f.in(b))) names.emplace_back(f.name);
  };
  std::apply([&](const auto&... f) { (addIfDiffering(f), ...); }, Record::fields());
  return names;
}

/// Moves values away from what they were, each by a step of its own, so no two fields end alike.
class Nudge {
 public:
  void operator()(bool& value) { value = !value; }
  void operator()(int& value) { value += 1000 + next(); }
  void operator()(float& value) { value += 0.25f * static_cast<float>(1 + next()); }
  void operator()(std::string& value) { value += "<room & " + std::to_string(next()) + ">"; }
  void operator()(NameList& names) { names.push_back("013Key" + std::to_string(next())); }
  void operator()(Vec3& position) {
    (*this)(position.x);
    (*this)(position.y);
    (*this)(position.z);
  }
  void operator()(RoomArray& rooms) { rooms[static_cast<std::size_t>(next()) % rooms.size()] += 1; }
  void operator()(GameData& record) { nudgeEveryField(record); }

  template <class Record>
  void nudgeEveryField(Record& record) {
    Record::visitFields(record, [&](const char*, auto& field) { (*this)(field); });
  }

 private:
  int next() { return n_++; }
  int n_ = 0;
};

/// Every listed field of `record` moved away from its value, through the list.
template <class Record>
void nudgeEveryField(Record& record) {
  Nudge().nudgeEveryField(record);
}

}  // namespace orv::test
