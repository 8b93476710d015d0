#pragma once
// Names for the cases of a parameterised table, so that test names say what a case is and stay the
// same from run to run (printed values may hold addresses; CTest names cases by these names).
//
//   INSTANTIATE_TEST_SUITE_P(Cases, Raycasts, ::testing::Values(RayCase{"solid below", ...}, ...),
//                            test::NameByWhy{});                 // Cases/Raycasts.X/SolidBelow

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace orv::test {

/// The words as one name: "lifted at W/8 stops neither" gives "LiftedAtW8StopsNeither".
inline std::string caseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name.empty() ? "Unnamed" : name;
}

/// A number as part of a name: 239.9 gives "239_9", -3.5 gives "Minus3_5".
inline std::string numberName(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value < 0 ? -value : value));
  std::string name = value < 0 ? "Minus" : "";
  for (const char* c = text; *c; ++c) name += *c == '.' ? '_' : *c;
  return name;
}

/// Names the cases of a table after their `why`.
struct NameByWhy {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.why);
  }
};

}  // namespace orv::test
