#pragma once
// The one kind of error the content loaders raise: a message that names the file, the place in it
// (a line, an object) and what is wrong, ready to show to a designer as it stands.

#include <stdexcept>
#include <string>

namespace orv {

class ContentError : public std::runtime_error {
 public:
  /// "file: where: problem", or "file: problem" when `where` is empty.
  ContentError(const std::string& file, const std::string& where, const std::string& problem)
      : std::runtime_error(file + ": " + (where.empty() ? "" : where + ": ") + problem) {}
};

}  // namespace orv
