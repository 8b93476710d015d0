/*
 * Finds places in JSON text for error messages: the bracket that nests too deep, and the line and
 * column of a byte.
 */
#include "platform/support/JsonText.h"

#include <algorithm>

namespace orv {

namespace detail {

std::size_t firstTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // The escaped character is skipped, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

}  // namespace detail

std::string jsonLineAndColumn(std::string_view text, std::size_t byte) {
  const std::size_t at = std::min(byte, text.size());
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const std::size_t lineStart = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
  const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace orv
