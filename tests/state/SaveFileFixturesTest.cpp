// Save files as players' devices hold them read to exactly the values their .expect.txt lists, and
// the game's own writer lays a record out as those files do.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"
#include "support/RecordLines.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::recordLines;
using test::RecordLines;

const std::string kFixtures = std::string(ORVANE_FIXTURES) + "/savefiles/";

// The .expect.txt strings use C escapes: \\ \n \r \t \xHH.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 'n') {
      out += '\n';
    } else if (kind == 'r') {
      out += '\r';
    } else if (kind == 't') {
      out += '\t';
    } else if (kind == 'x') {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += kind;
    }
  }
  return out;
}

std::pair<std::string, std::string> splitLine(const std::string& line) {
  const std::size_t equals = line.find('=');
  return {line.substr(0, equals), unescape(line.substr(equals + 1))};
}

// The values a fixture must read to: its Field=value lines, with the corrections of its "reads back
// as:" comment applied (the reference reader turns CR into LF and white-space-only text into "").
RecordLines expectedLines(const std::string& name) {
  std::istringstream in(test::readFile(kFixtures + name + ".expect.txt"));
  RecordLines lines;
  std::map<std::string, std::string> readBack;
  const std::string readBackMark = "reads back as: ";
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line[0] != '#') {
      lines.push_back(splitLine(line));
      continue;
    }
    const std::size_t mark = line.find(readBackMark);
    if (mark == std::string::npos) continue;
    std::string corrections = line.substr(mark + readBackMark.size());
    for (std::size_t start = 0; start <= corrections.size();) {
      const std::size_t end = std::min(corrections.find(" ; ", start), corrections.size());
      readBack.insert(splitLine(corrections.substr(start, end - start)));
      start = end + 3;
    }
  }
  for (auto& [key, value] : lines) {
    if (const auto corrected = readBack.find(key); corrected != readBack.end()) {
      value = corrected->second;
      readBack.erase(corrected);
    }
  }
  EXPECT_TRUE(readBack.empty()) << name << ": a read-back correction names no field";
  return lines;
}

void expectSameLines(const RecordLines& actual, const RecordLines& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first);
    EXPECT_EQ(actual[i].second, expected[i].second) << "field " << expected[i].first;
  }
}

class Fixture : public ::testing::TestWithParam<const char*> {};

TEST_P(Fixture, ReadsToExactlyTheExpectedValues) {
  const SaveReadResult read = readSaveFile(kFixtures + GetParam() + ".xml");
  ASSERT_TRUE(read.ok()) << read.error;

  expectSameLines(recordLines(read.record), expectedLines(GetParam()));
}

TEST_P(Fixture, WrittenAgainByTheGameReadsToTheSameValues) {
  const SaveReadResult read = readSaveFile(kFixtures + GetParam() + ".xml");
  ASSERT_TRUE(read.ok()) << read.error;

  const SaveReadResult again = readSaveText(writeSaveText(read.record));
  ASSERT_TRUE(again.ok()) << again.error;

  expectSameLines(recordLines(again.record), expectedLines(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, Fixture, ::testing::Values("default", "midgame", "escapes"),
                         [](const auto& info) { return std::string(info.param); });

// The game's files differ from the devices' files only where the format says: the declaration names
// the encoding, xsi is declared before xsd, and the file ends with a line break.
std::string asTheGameWritesIt(std::string reference) {
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = reference.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    reference.replace(at, from.size(), to);
  };
  replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  replace(
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
  return reference + "\n";
}

class PlainFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(PlainFixture, IsWrittenByTheGameWithTheSameLayout) {
  const std::string reference = test::readFile(kFixtures + GetParam() + ".xml");
  const SaveReadResult read = readSaveText(reference);
  ASSERT_TRUE(read.ok()) << read.error;

  EXPECT_EQ(writeSaveText(read.record), asTheGameWritesIt(reference));
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, PlainFixture, ::testing::Values("default", "midgame"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orv
