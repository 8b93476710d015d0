// The behaviour table of docs/CONTENT.md is the registry's own: a behaviour added, a field renamed
// or a handler dropped shows up as a failure here until the docs say the same.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/BehaviourTable.h"
#include "content/GameBehaviours.h"
#include "content/TestBehaviours.h"

namespace orv {
namespace {

constexpr const char* kBegin = "<!-- behaviour table: made from the registry, do not edit by hand -->\n";
constexpr const char* kEnd = "<!-- end of behaviour table -->\n";

TEST(BehaviourTable, TheDocsShowTheRegistry) {
  const std::string path = ORVANE_SOURCE_DIR "/docs/CONTENT.md";
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string docs = text.str();
  const std::size_t begin = docs.find(kBegin);
  const std::size_t end = docs.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << path << " has lost the line " << kBegin;
  ASSERT_NE(end, std::string::npos) << path << " has lost the line " << kEnd;
  ASSERT_LT(begin, end);
  const std::size_t tableStart = begin + std::string(kBegin).size();
  const std::string shown = docs.substr(tableStart, end - tableStart);
  const std::string made = behaviourTable(gameBehaviours());
  if (shown != made && std::getenv("ORVANE_UPDATE_DOCS")) {
    docs.replace(tableStart, end - tableStart, made);
    std::ofstream(path) << docs;
    GTEST_SKIP() << "wrote the behaviour table into " << path;
  }
  EXPECT_EQ(shown, made) << "The behaviour table in " << path << " differs from the registry. Run\n"
                         << "  ORVANE_UPDATE_DOCS=1 build/content_tests --gtest_filter='BehaviourTable.*'\n"
                         << "to write it anew, then read the change.";
}

TEST(BehaviourTable, ShowsTypesStartValuesScenesAndHandlers) {
  const std::string table = behaviourTable(test::testRegistry());
  const struct {
    const char* row;
    const char* reason;
  } cases[] = {
      {"| `Gate` | `RoomToLoad` string (\"\"), names a scene; `Flag` bool (true) | none |\n",
       "a scene field says so, start values come from the constructor"},
      {"| `Lamp` | `Flag` bool (false) | `Toggle` |\n", "handlers are listed"},
      {"| `Probe` | `Flag` bool (false); `Count` int (3); `Speed` float (1.5); `Text` string (\"start\"); `Where` Vec3 "
       "(1, 2, 3); `Size` Vec2 (1, 1) | none |\n",
       "every field type"},
  };
  for (const auto& c : cases) EXPECT_NE(table.find(c.row), std::string::npos) << c.reason << "\n" << table;
}

}  // namespace
}  // namespace orv
