/*
 * Reads room names as numbers and tells the numbered rooms from other names.
 */
#include "state/RoomNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orv {

std::optional<int> RoomNumber(std::string_view name) {
  std::size_t begin = 0, end = name.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(name[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
  if (begin < end && name[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  int n = 0;
  const auto [last, error] = std::from_chars(name.data() + begin, name.data() + end, n);
  // The number must use up the whole text: "12a" stops at the letter and gives nothing.
  if (error != std::errc() || last != name.data() + end) return std::nullopt;
  return n;
}

bool isRoomName(std::string_view name) {
  // Three digits can spell up to 999, so "100" passes and "101" does not.
  return name.size() == 3 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         RoomNumber(name).value_or(101) <= 100;
}

}  // namespace orv
