// The save-file writer: the file's frame, how text is escaped, and that every record it writes reads
// back to the same record.

#include "platform/support/Utf8.h"
#include "state/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "state/SaveFileReader.h"
#include "support/RecordLines.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::NanBits;
using test::recordLines;

TEST(SaveFileWriter, BeginsWithTheDeclarationAndTheRootDeclaringXsiAndXsd) {
  // A default record is enough here, because the check covers the frame around the fields and not
  // their values.
  const std::string text = writeSaveText(GameData{});

  // Searching backwards from position 0 can match at index 0 alone, so this is a prefix test: text
  // that starts otherwise gives npos, not 0.
  EXPECT_EQ(
      text.rfind(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData xmlns:xsi="
          "\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n",
          0),
      0u)
      << text;
  // The closing tag has 11 characters and the line feed after it makes 12, so nothing may follow
  // the root element but that line feed.
  EXPECT_EQ(text.substr(text.size() - 12), "</GameData>\n");
}

TEST(SaveFileWriter, WritesAnEmptyListAndAnEmptyStringAsEmptyElements) {
  GameData record;
  record.CurrentRoom.clear();

  const std::string text = writeSaveText(record);

  // The line feeds in the pattern pin each element to its own line with two spaces of indent, and
  // rule out an opening and closing pair with nothing between them.
  EXPECT_NE(text.find("\n  <DeletedObjectsNames />\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  <CurrentRoom />\n"), std::string::npos) << text;
}

TEST(SaveFileWriter, WritesTheListThePositionAndAll101Rooms) {
  GameData record;
  *record.DeletedObjectsNames = {"001Diamond1", "013Door1"};
  // 3.25 and -1.5 are exact in binary and print in full. 1e-7 is small enough to need an exponent,
  // which fixes the form as a capital E and at least two digits: 1E-07.
  record.CurrentPlayerPosition = {3.25f, -1.5f, 1e-7f};
  (*record.BlockedLevelsIntArray)[100] = -5;

  const std::string text = writeSaveText(record);

  EXPECT_NE(
      text.find("  <DeletedObjectsNames>\n    <string>001Diamond1</string>\n    <string>013Door1</string>\n"
                "  </DeletedObjectsNames>\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  <CurrentPlayerPosition>\n    <x>3.25</x>\n    <y>-1.5</y>\n    <z>1E-07</z>\n"
                      "  </CurrentPlayerPosition>\n"),
            std::string::npos)
      << text;
  // Each search starts one character after the last hit, so an entry is counted once. Closing tags
  // do not match, as a slash follows their bracket.
  std::size_t entries = 0;
  for (std::size_t at = text.find("<int>"); at != std::string::npos; at = text.find("<int>", at + 1))
    ++entries;
  EXPECT_EQ(entries, 101u);
  // Index 100 is the last of the 101 slots. Finding its value right before the closing tag shows
  // that the array is written in index order and to its end.
  EXPECT_NE(text.find("<int>-5</int>\n  </BlockedLevelsIntArray>"), std::string::npos) << text;
}

// One row of the table below. The name becomes the suffix of the test's name, so it must be unique
// and made of letters and digits.
struct TextCase {
  const char* name;
  std::string value;
  std::string element;  // how the value stands in the file
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it, a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextEscaping : public ::testing::TestWithParam<TextCase> {};

// Both halves are needed: the round trip alone would accept any escaping the reader undoes, and
// the text alone would not show that the reader undoes it.
TEST_P(TextEscaping, WritesTheTextSoThatItReadsBackUnchanged) {
  GameData record;
  record.CurrentRoom = GetParam().value;

  const std::string text = writeSaveText(record);
  const SaveReadResult read = readSaveText(text);

  EXPECT_NE(text.find("  " + GetParam().element + "\n"), std::string::npos) << text;
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.record.CurrentRoom, GetParam().value);
}

// Markup shows that an ampersand is escaped even where the input already looks escaped: &amp;
// becomes &amp;amp;. Quotes stay raw because this is element text, not an attribute.
// ControlCharacters passes its length of 3, since a string built from the bare literal would stop
// at the leading NUL. In NonCharacters the bytes EF BF BE decode to U+FFFE and are written as
// &#xFFFE;.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEscaping,
    ::testing::Values(TextCase{"Plain", "013", "<CurrentRoom>013</CurrentRoom>"},
                      TextCase{"Markup", "<a href=\"x\">&amp;</a>",
                               "<CurrentRoom>&lt;a href=\"x\"&gt;&amp;amp;&lt;/a&gt;</CurrentRoom>"},
                      TextCase{"CdataEnd", "]]>", "<CurrentRoom>]]&gt;</CurrentRoom>"},
                      TextCase{"Quotes", "\"'", "<CurrentRoom>\"'</CurrentRoom>"},
                      // Readers turn a raw CR into LF.
                      TextCase{"CarriageReturn", "a\r\nb\rc", "<CurrentRoom>a&#xD;\nb&#xD;c</CurrentRoom>"},
                      TextCase{"TabAndLineFeedStayRaw", "a\tb\nc", "<CurrentRoom>a\tb\nc</CurrentRoom>"},
                      TextCase{"SurroundingSpacesStayRaw", "  a  ", "<CurrentRoom>  a  </CurrentRoom>"},
                      // Readers drop text that is only white space.
                      TextCase{"OnlySpace", " ", "<CurrentRoom>&#x20;</CurrentRoom>"},
                      TextCase{"OnlyWhiteSpace", "\t\n \r",
                               "<CurrentRoom>&#x9;&#xA;&#x20;&#xD;</CurrentRoom>"},
                      // XML 1.0 has no raw form for these.
                      TextCase{"ControlCharacters", std::string("\0\x01\x1F", 3),
                               "<CurrentRoom>&#x0;&#x1;&#x1F;</CurrentRoom>"},
                      TextCase{"NonCharacters", "a\xEF\xBF\xBE\xEF\xBF\xBF",
                               "<CurrentRoom>a&#xFFFE;&#xFFFF;</CurrentRoom>"},
                      TextCase{"OtherUnicodeStaysRaw",
                               "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBB\xBF \xEF\xBF\xBD \x7F",
                               "<CurrentRoom>caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBB\xBF "
                               "\xEF\xBF\xBD \x7F</CurrentRoom>"},
                      // Not UTF-8: the bytes pass through as they are, and read back so.
                      TextCase{"BytesThatAreNoUtf8", "a\xFF\xC3", "<CurrentRoom>a\xFF\xC3</CurrentRoom>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileWriter, SaveFileReplacesTheFileAndReadsBack) {
  const test::TempDirectory dir;
  const std::string path = dir.file("OrvaneSave.xml");
  // The path already holds other text, so reading the save back also shows that the write replaced
  // it instead of adding to it.
  test::writeFile(path, "old");
  GameData record;
  record.Score = 77;

  ASSERT_TRUE(writeSaveFile(path, record));

  const SaveReadResult read = readSaveFile(path);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.record.Score, 77);
}

// Generated records with every awkward character, extreme numbers and long lists. What a save keeps
// exactly: every string (CR, white-space-only text and control characters included), every int, every
// float's bits. The one thing it does not keep is a NaN's payload: every NaN reads back as NaN.
class RecordGenerator {
 public:
  // The engine's numbers are fixed by the standard for a given seed, but the distribution used in
  // below() is not, so another standard library may produce other records from the same seed.
  explicit RecordGenerator(std::uint32_t seed) : random_(seed) {}

  GameData record() {
    GameData record;
    // The field's type picks the overload. These take non-const references, which allow no
    // conversion, so a visited field of a new type fails to compile until it gets its own fill.
    GameData::visitFields(record, [&](const char*, auto& field) { fill(field); });
    return record;
  }

 private:
  // Gives 0 to n - 1. n must be at least 1: for 0 the unsigned subtraction wraps and the whole
  // 32-bit range comes back.
  std::uint32_t below(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
  }

  void fill(bool& value) { value = below(2) == 1; }

  void fill(int& value) {
    constexpr int extremes[] = {0, 1, -1, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
    value = below(3) == 0 ? extremes[below(std::size(extremes))] : static_cast<int>(random_());
  }

  void fill(float& value) {
    constexpr float extremes[] = {
        0.0f,     -0.0f,     1.0f,     -4.4f,   1e7f,
        1e-5f,    FLT_MAX,   -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
        INFINITY, -INFINITY, NAN};
    // Two times in three any 32-bit pattern is taken as a float, which also reaches subnormals and
    // NaNs with odd payloads.
    value = below(3) == 0 ? extremes[below(std::size(extremes))]
                          : std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
  }

  void fill(std::string& value) {
    // Out of 20 draws, on average one is empty, two are white space of 1 to 4 characters, one is
    // long with 500 to 2499 characters, and sixteen have 0 to 39.
    const std::uint32_t kind = below(20);
    if (kind == 0) {
      value.clear();
    } else if (kind <= 2) {
      value = whiteSpace(1 + below(4));
    } else if (kind == 3) {
      value = text(500 + below(2000));
    } else {
      value = text(below(40));
    }
  }

  void fill(NameList& names) {
    names.clear();
    // About one list in 25 has 1000 to 1999 names, the others 0 to 29, so empty lists occur too.
    const std::size_t count = below(25) == 0 ? 1000 + below(1000) : below(30);
    for (std::size_t i = 0; i < count; ++i) {
      names.emplace_back();
      fill(names.back());
    }
  }

  void fill(Vec3& position) {
    fill(position.x);
    fill(position.y);
    fill(position.z);
  }

  void fill(RoomArray& rooms) {
    for (int& room : rooms) fill(room);
  }

  std::string whiteSpace(std::size_t length) {
    static constexpr char kinds[] = {' ', '\t', '\n', '\r'};
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += kinds[below(std::size(kinds))];
    return out;
  }

  // Characters drawn from what breaks naive writers: every control character, XML's markup, CR and
  // other white space, characters of one to four UTF-8 bytes, non-characters, a byte-order mark,
  // line and paragraph separators; never a surrogate.
  std::string text(std::size_t length) {
    static constexpr std::uint32_t awkward[] = {
        '&',  '<',  '>',  '"',    '\'',   ';',    '#',    ']',    ' ',    '\t',   '\n',    '\r',    0x7F,
        0x85, 0xA0, 0xE9, 0x2028, 0x2029, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x65E5, 0x1F600, 0x10FFFF};
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
      std::uint32_t code = 0;
      switch (below(5)) {
        case 0:
          code = below(0x20);
          break;
        case 1:
          code = awkward[below(std::size(awkward))];
          break;
        case 2:
          // Covers 0x20 to 0x7E, the printable ASCII characters; 0x7F comes from the awkward
          // table.
          code = 0x20 + below(0x5F);
          break;
        case 3:
          code = below(0x110000);
          // Moves the surrogates down onto valid code points instead of drawing again: 0xD800
          // becomes 0xD000 and 0xDFFF becomes 0xD7FF.
          if (code >= 0xD800 && code <= 0xDFFF) code -= 0x800;
          break;
        default:
          code = 'a' + below(26);
          break;
      }
      appendUtf8(out, code);
    }
    return out;
  }

  // All draws share this one engine, so adding or reordering a draw changes everything generated
  // after it.
  std::mt19937 random_;
};

TEST(SaveFileRoundTrip, EveryGeneratedRecordReadsBackToTheSameRecord) {
  // With a fixed seed, the record number in a failure message leads back to the same record on the
  // next run.
  RecordGenerator generate(0x5A7E);
  for (int i = 0; i < 300; ++i) {
    const GameData record = generate.record();
    const std::string text = writeSaveText(record);
    const SaveReadResult read = readSaveText(text);
    ASSERT_TRUE(read.ok()) << "record " << i << ": " << read.error;
    const auto expected = recordLines(record, NanBits::Ignore);
    const auto actual = recordLines(read.record, NanBits::Ignore);
    // Checked before the loop, which indexes both lists by the expected length.
    ASSERT_EQ(actual.size(), expected.size()) << "record " << i;
    for (std::size_t line = 0; line < expected.size(); ++line) {
      ASSERT_EQ(actual[line], expected[line]) << "record " << i;
    }
    // Writing the record that was read must give the same text, which also covers NaN fields,
    // whose bits the comparison above ignores.
    ASSERT_EQ(writeSaveText(read.record), text)
        << "record " << i << " is written differently the second time";
  }
}

}  // namespace
}  // namespace orv
