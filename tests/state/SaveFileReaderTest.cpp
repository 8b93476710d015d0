// The save-file reader: what it tolerates (files from older versions and hand edits) and what it
// refuses, with a message that says what is wrong and where.

#include "state/SaveFileReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "state/SaveFileWriter.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

std::string inGameData(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<GameData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
         body + "\n</GameData>\n";
}

// Sound, the room and the position differ from their initial values, so a reader that skips them
// is noticed. One name holds & and <, which the writer has to escape. No text here may contain two
// spaces in a row or a line break, because some cases below rewrite indentation and line ends
// throughout the whole file.
GameData sampleRecord() {
  GameData record;
  record.Score = 12345;
  record.GreenKeys = 4;
  *record.DeletedObjectsNames = {"001Diamond1", "013YellowKey", "a & <b>"};
  record.CurrentRoom = "013";
  record.CurrentPlayerPosition = {3.25f, -1.5f, 0.0f};
  record.HasOxygen = true;
  record.oxygenTimer = 1799;
  record.Sound = false;
  record.OnScreenKeys = true;
  (*record.BlockedLevelsIntArray)[0] = 1;
  (*record.BlockedLevelsIntArray)[13] = 1;
  (*record.BlockedLevelsIntArray)[100] = 1;
  return record;
}

// Has the signature of a TolerantCase check, so it can be put into the table directly. A field set
// in sampleRecord needs its line here too, or losing it goes unnoticed.
void expectSampleRecord(const GameData& record) {
  EXPECT_EQ(record.Score, 12345);
  EXPECT_EQ(record.GreenKeys, 4);
  EXPECT_EQ(*record.DeletedObjectsNames, (NameList{"001Diamond1", "013YellowKey", "a & <b>"}));
  EXPECT_EQ(record.CurrentRoom, "013");
  EXPECT_EQ(record.CurrentPlayerPosition, (Vec3{3.25f, -1.5f, 0.0f}));
  EXPECT_TRUE(record.HasOxygen);
  EXPECT_EQ(record.oxygenTimer, 1799);
  EXPECT_FALSE(record.Sound);
  EXPECT_TRUE(record.OnScreenKeys);
  // The braces set the entries to zero; comparing the whole array then also catches a mark in a
  // room that should have none.
  RoomArray rooms{};
  rooms[0] = rooms[13] = rooms[100] = 1;
  EXPECT_EQ(*record.BlockedLevelsIntArray, rooms);
}

// The text in UTF-16 (ASCII only), after the given byte-order mark.
std::string utf16(const std::string& mark, const std::string& text, bool bigEndian) {
  // The mark may be empty, for a file whose encoding shows only in its pattern of zero bytes.
  std::string out = mark;
  for (const char c : text) {
    // An ASCII character takes two bytes, one of them zero: '<' becomes 00 3C in big-endian order
    // and 3C 00 in little-endian order.
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find the
  // same line break again and never end. The text to replace must not be empty, since an empty
  // string is found at every position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The sample record's file with the fields' elements in reverse order. The writer puts each field's
// element at an indentation of two spaces, its children and their closing tag deeper or after it.
std::string reversedElements() {
  std::istringstream in(writeSaveText(sampleRecord()));
  std::vector<std::string> lines;
  // getline drops the line break, so it is put back for the pieces to be joined again later.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  std::vector<std::string> fields;
  // The first two lines are the declaration and the root's start tag, the last one is the root's
  // end tag; these three keep their places.
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    // rfind with position 0 tests only the beginning of the line. A child such as "    <x>" has a
    // space where the '<' is expected, and "  </" is the end of a field that has children, so
    // neither starts a new field.
    const bool startsField = lines[i].rfind("  <", 0) == 0 && lines[i].rfind("  </", 0) != 0;
    if (startsField) {
      // Putting each new field in front is what reverses the order.
      fields.insert(fields.begin(), lines[i]);
    } else {
      // The field being collected is at the front, so its children and its end tag are added there
      // in their own order. The first line after the root must start a field, as front() needs an
      // element.
      fields.front() += lines[i];
    }
  }
  std::string out = lines[0] + lines[1];
  for (const std::string& field : fields) out += field;
  return out + lines.back();
}

struct TolerantCase {
  // Also becomes part of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest allows there: no spaces or hyphens.
  const char* name;
  std::string file;
  // Looks at the fields the case is about; a plain function and a lambda both fit.
  std::function<void(const GameData&)> check;
};

// Prints the name alone, since a whole save file would bury the failure message.
void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.name; }

class TolerantReader : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(TolerantReader, ReadsTheFile) {
  const SaveReadResult read = readSaveText(GetParam().file);
  // A failed read ends the test here, with the reader's message, before the check looks at a
  // record that means nothing.
  ASSERT_TRUE(read.ok()) << read.error;
  GetParam().check(read.record);
}

// A record no file has touched: what a field must still hold when its element is missing.
const GameData kInitial;

// Many rows alter the writer's output instead of spelling out a file, so they follow the format
// when a field is added. NoDeclaration drops everything up to the first line break. AllOnOneLine
// removes line breaks and pairs of spaces, which in the sample's file occur only between elements;
// the single spaces inside "a & <b>" remain.
INSTANTIATE_TEST_SUITE_P(
    Table, TolerantReader,
    ::testing::Values(
        TolerantCase{"ByteOrderMark", "\xEF\xBB\xBF" + writeSaveText(sampleRecord()), expectSampleRecord},
        TolerantCase{"NoDeclaration",
                     writeSaveText(sampleRecord()).substr(writeSaveText(sampleRecord()).find('\n') + 1),
                     expectSampleRecord},
        TolerantCase{"CrLfLineEnds", replaceAll(writeSaveText(sampleRecord()), "\n", "\r\n"),
                     expectSampleRecord},
        TolerantCase{"AllOnOneLine",
                     replaceAll(replaceAll(writeSaveText(sampleRecord()), "\n", ""), "  ", ""),
                     expectSampleRecord},
        TolerantCase{"TabIndentation", replaceAll(writeSaveText(sampleRecord()), "  ", "\t\t"),
                     expectSampleRecord},
        TolerantCase{"ElementsInReverseOrder", reversedElements(), expectSampleRecord},
        TolerantCase{
            "UnknownElementsAndAttributes",
            inGameData("<Version>3</Version><Score unit=\"coins\">5</Score><Extra><int>9</int></Extra>"),
            [](const GameData& r) { EXPECT_EQ(r.Score, 5); }},
        TolerantCase{"MissingElementsKeepTheirInitialValues", inGameData("<Score>5</Score>"),
                     [](const GameData& r) {
                       EXPECT_EQ(r.Score, 5);
                       EXPECT_EQ(r.CurrentRoom, "000");
                       EXPECT_EQ(r.CurrentPlayerPosition, kInitial.CurrentPlayerPosition);
                       // Several of the initial values are not zero or false, so a reader that
                       // cleared the record before filling it would fail here.
                       EXPECT_EQ(r.oxygenResetTimer, 3000);
                       EXPECT_EQ(r.ImmortalResetTimer, 1000);
                       EXPECT_TRUE(r.Sound);
                       EXPECT_TRUE(r.MenuButtonPressed);
                       EXPECT_TRUE(r.DeletedObjectsNames->empty());
                       EXPECT_EQ(*r.BlockedLevelsIntArray, RoomArray{});
                     }},
        TolerantCase{"EmptyRoot", "<GameData/>", [](const GameData& r) { EXPECT_EQ(r.CurrentRoom, "000"); }},
        TolerantCase{"BooleansAsOneAndZeroWithWhiteSpace",
                     inGameData("<Sound> 0 </Sound><HasMap>1</HasMap><isInWater>\n  true\n</isInWater>"
                                "<IsGrounded>\tfalse</IsGrounded>"),
                     [](const GameData& r) {
                       // Sound starts as true, so false can only have come from the file.
                       EXPECT_FALSE(r.Sound);
                       EXPECT_TRUE(r.HasMap);
                       EXPECT_TRUE(r.isInWater);
                       EXPECT_FALSE(r.IsGrounded);
                     }},
        TolerantCase{
            "NumbersWithWhiteSpaceAndPlusSigns",
            inGameData("<Score> +42 </Score><RedKeys>\n-3\n</RedKeys><distanceup>\t+2.5 </distanceup>"),
            [](const GameData& r) {
              EXPECT_EQ(r.Score, 42);
              EXPECT_EQ(r.RedKeys, -3);
              // 2.5 is exact in binary, so comparing with == is sound.
              EXPECT_EQ(r.distanceup, 2.5f);
            }},
        TolerantCase{
            "FloatsWithExponentsAndInfinities",
            inGameData("<CurrentPlayerPosition><x>-4.4E0</x><y>INF</y><z>NaN</z></CurrentPlayerPosition>"
                       "<distancedown>-INF</distancedown><distanceup>2.5e-3</distanceup>"),
            [](const GameData& r) {
              EXPECT_EQ(r.CurrentPlayerPosition.x, -4.4f);
              EXPECT_EQ(r.CurrentPlayerPosition.y, INFINITY);
              // NaN is unequal to itself, so it cannot be compared with EXPECT_EQ.
              EXPECT_TRUE(std::isnan(r.CurrentPlayerPosition.z));
              EXPECT_EQ(r.distancedown, -INFINITY);
              EXPECT_EQ(r.distanceup, 0.0025f);
            }},
        // A float too small to hold reads as zero of its sign, also beyond every floating type (such a
        // file was refused as holding a float "too large").
        TolerantCase{"FloatsTooSmallToHold",
                     inGameData("<CurrentPlayerPosition><x>1e-50</x><y>-1e-99999</y><z>0.1e-999999999999999999999</z>"
                                "</CurrentPlayerPosition>"),
                     [](const GameData& r) {
                       EXPECT_EQ(r.CurrentPlayerPosition.x, 0.0f);
                       // Negative zero equals 0.0f, so this line passes with either sign; the
                       // signbit check after it tells them apart.
                       EXPECT_EQ(r.CurrentPlayerPosition.y, 0.0f);
                       EXPECT_TRUE(std::signbit(r.CurrentPlayerPosition.y));
                       // The exponent of this text has more digits than a 64-bit integer can hold,
                       // so it cannot simply be read into one.
                       EXPECT_EQ(r.CurrentPlayerPosition.z, 0.0f);
                     }},
        // Text that is not UTF-8 (a hand edit in Latin-1) is kept as it is: the save stays readable.
        TolerantCase{"NamesThatAreNotUtf8", inGameData("<CurrentRoom>caf\xE9</CurrentRoom>"),
                     [](const GameData& r) { EXPECT_EQ(r.CurrentRoom, "caf\xE9"); }},
        TolerantCase{"PositionWithOnlySomeComponents",
                     inGameData("<CurrentPlayerPosition><y>2</y></CurrentPlayerPosition>"),
                     [](const GameData& r) {
                       // Only y is in the file; x and z keep their initial -8 and 0 instead of
                       // becoming zero together.
                       EXPECT_EQ(r.CurrentPlayerPosition, (Vec3{-8.0f, 2.0f, 0.0f}));
                     }},
        TolerantCase{
            "ShortRoomArrayFillsWithZeros",
            inGameData("<BlockedLevelsIntArray><int>1</int><int>0</int><int>1</int></BlockedLevelsIntArray>"),
            [](const GameData& r) {
              // Three entries are given. The zero in the middle comes from the file, the zeros
              // after the third from filling up.
              RoomArray rooms{};
              rooms[0] = rooms[2] = 1;
              EXPECT_EQ(*r.BlockedLevelsIntArray, rooms);
            }},
        TolerantCase{
            "LongRoomArrayDropsTheExtraEntries",
            inGameData("<BlockedLevelsIntArray>" + replaceAll(std::string(150, '.'), ".", "<int>7</int>") +
                       "</BlockedLevelsIntArray>"),
            [](const GameData& r) {
              // The file holds 150 entries, made by replacing each of 150 dots with an element.
              // The array must come out full of sevens, with the surplus neither refused nor
              // written past its end.
              RoomArray rooms{};
              rooms.fill(7);
              EXPECT_EQ(*r.BlockedLevelsIntArray, rooms);
            }},
        TolerantCase{"EmptyRoomArray", inGameData("<BlockedLevelsIntArray />"),
                     [](const GameData& r) { EXPECT_EQ(*r.BlockedLevelsIntArray, RoomArray{}); }},
        TolerantCase{"UnknownEntriesInTheList",
                     inGameData("<DeletedObjectsNames><string>a</string><name>x</name><string>b</string>"
                                "</DeletedObjectsNames>"),
                     [](const GameData& r) {
                       // The foreign element between the two strings is skipped; it neither ends
                       // the list nor leaves an empty name in it.
                       EXPECT_EQ(*r.DeletedObjectsNames, (NameList{"a", "b"}));
                     }},
        TolerantCase{"CommentsAndCdataInText",
                     inGameData("<!-- progress --><CurrentRoom><!-- room -->0<![CDATA[1&]]>2</CurrentRoom>"),
                     [](const GameData& r) { EXPECT_EQ(r.CurrentRoom, "01&2"); }},
        TolerantCase{"RepeatedElementLastOneCounts", inGameData("<Score>1</Score><Score>2</Score>"),
                     [](const GameData& r) { EXPECT_EQ(r.Score, 2); }},
        TolerantCase{"DocumentTypeWithoutEntities", "<!DOCTYPE GameData>\n" + inGameData("<Score>3</Score>"),
                     [](const GameData& r) { EXPECT_EQ(r.Score, 3); }},
        TolerantCase{
            "AllReferenceKinds",
            inGameData("<CurrentRoom>&quot;&apos;&lt;&gt;&amp;&#65;&#x42;&#xe9;&#x1F600;</CurrentRoom>"),
            [](const GameData& r) { EXPECT_EQ(r.CurrentRoom, "\"'<>&AB\xC3\xA9\xF0\x9F\x98\x80"); }},
        // Raw text goes through XML's rules; character references keep what they spell.
        TolerantCase{
            "WhiteSpaceAndLineEnds",
            inGameData("<DeletedObjectsNames><string> </string><string>a\r\nb\rc</string>"
                       "<string>&#x20;</string><string>a&#xD;&#xA;b</string><string>&#x0;&#x1;</string>"
                       "<string>  both  </string></DeletedObjectsNames>"),
            [](const GameData& r) {
              // A raw space alone is dropped, while the same space written as a reference stays.
              // Raw CR LF and a lone CR both become one LF, but the references for CR and LF keep
              // both characters. The string with the NUL is built with its length of 2, as it
              // would otherwise end at the first character.
              EXPECT_EQ(*r.DeletedObjectsNames,
                        (NameList{"", "a\nb\nc", " ", "a\r\nb", std::string("\0\x01", 2), "  both  "}));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// The parts are looked for one by one, so the words between them may change without breaking a
// case, while the cause and, where given, the position must stay.
struct UnreadableCase {
  const char* name;
  // A std::string and not a char pointer, because some files hold NUL bytes that would cut a C
  // string short.
  std::string file;
  std::vector<std::string> messageParts;  // what and where
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, IsRefusedWithAMessageSayingWhatAndWhere) {
  const SaveReadResult read = readSaveText(GetParam().file);
  // The message is only worth looking at after a refusal, so a file that was read ends the test
  // here.
  ASSERT_FALSE(read.ok());
  for (const std::string& part : GetParam().messageParts) {
    // Does not stop at the first missing part, so one run shows them all.
    EXPECT_NE(read.error.find(part), std::string::npos) << "message: " << read.error << "\nlacks: " << part;
  }
  // The message must be a complete sentence, also when it quotes text from the file.
  EXPECT_EQ(read.error.back(), '.') << read.error;
}

const std::string kBillionLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE GameData [\n <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n"
    "<GameData><CurrentRoom>&lol2;</CurrentRoom></GameData>\n";

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"Empty", "", {"the file is empty"}},
        UnreadableCase{"OnlyWhiteSpace", "\n  \r\n", {"only white space"}},
        UnreadableCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {"the file is empty"}},
        UnreadableCase{"NotXml", "hello", {"no XML element"}},
        UnreadableCase{"CutShort",
                       writeSaveText(GameData{}).substr(0, writeSaveText(GameData{}).find("<HasMap>") + 5),
                       {"ends before </GameData>", "cut short", "line 32"}},
        UnreadableCase{"OtherRootElement",
                       "<?xml version=\"1.0\"?>\n<Settings><Score>1</Score></Settings>",
                       {"root element is <Settings>", "line 2, column 1", "not <GameData>"}},
        UnreadableCase{
            "SecondRootElement", "<GameData/>\n<GameData/>", {"second root element", "line 2, column 1"}},
        UnreadableCase{
            "TextAfterTheRoot", "<GameData/>\ntrailing", {"text outside the root element", "line 2"}},
        UnreadableCase{"BrokenInTheMiddle", inGameData("<Score>1</Scor>"), {"not well-formed", "line 3"}},
        UnreadableCase{"IntegerNotANumber",
                       inGameData("  <Score>12a</Score>"),
                       {"<Score> at line 3, column 3 holds '12a', which is not a whole number."}},
        UnreadableCase{
            "IntegerEmpty", inGameData("<RedKeys />"), {"<RedKeys>", "'', which is not a whole number"}},
        UnreadableCase{"IntegerOverflow",
                       inGameData("<Score>2147483648</Score>"),
                       {"<Score>", "'2147483648'", "does not fit in a 32-bit integer"}},
        UnreadableCase{"IntegerUnderflow",
                       inGameData("<Score>-2147483649</Score>"),
                       {"<Score>", "does not fit in a 32-bit integer"}},
        UnreadableCase{"IntegerWithFraction",
                       inGameData("<oxygenTimer>1.5</oxygenTimer>"),
                       {"<oxygenTimer>", "not a whole number"}},
        UnreadableCase{"BooleanWord",
                       inGameData("<Sound>yes</Sound>"),
                       {"<Sound>", "'yes', which is not true, false, 1 or 0"}},
        UnreadableCase{"BooleanCapitalised", inGameData("<Sound>True</Sound>"), {"<Sound>", "'True'"}},
        UnreadableCase{"FloatNotANumber",
                       inGameData("<CurrentPlayerPosition>\n<x>1,5</x></CurrentPlayerPosition>"),
                       {"<x> at line 4, column 1", "'1,5', which is not a number"}},
        UnreadableCase{"FloatOverflow",
                       inGameData("<distanceup>1e39</distanceup>"),
                       {"<distanceup>", "too large for a 32-bit float"}},
        UnreadableCase{"FloatOverflowBeyondAnyType",
                       inGameData("<distanceup>-1e99999</distanceup>"),
                       {"<distanceup>", "too large for a 32-bit float"}},
        // Found by fuzzing: an exponent of more digits than a long long holds overflowed while read.
        UnreadableCase{"FloatWithAnExponentOfThirtyDigits",
                       inGameData("<distanceup>1e999999999999999999999999999999</distanceup>"),
                       {"<distanceup>", "too large for a 32-bit float"}},
        UnreadableCase{"RoomEntryNotANumber",
                       inGameData("<BlockedLevelsIntArray><int>1</int><int>x</int></BlockedLevelsIntArray>"),
                       {"<int>", "'x'"}},
        UnreadableCase{"ValueHoldsAnElement",
                       inGameData("<Score><b/>1</Score>"),
                       {"<Score>", "the element <b> where a value belongs"}},
        UnreadableCase{
            "DocumentTypeWithEntities", kBillionLaughs, {"declares entities", "line 2", "not expanded"}},
        UnreadableCase{"ExternalEntity",
                       "<!DOCTYPE GameData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><GameData/>",
                       {"declares entities"}},
        UnreadableCase{"UndeclaredEntity",
                       inGameData("<CurrentRoom>&lol;</CurrentRoom>"),
                       {"<CurrentRoom>", "unknown entity '&lol;'"}},
        UnreadableCase{"BareAmpersand",
                       inGameData("<CurrentRoom>AT&T</CurrentRoom>"),
                       {"<CurrentRoom>", "'&' that begins no reference"}},
        UnreadableCase{"ReferenceToASurrogate",
                       inGameData("<DeletedObjectsNames><string>&#xD800;</string></DeletedObjectsNames>"),
                       {"<string>", "'&#xD800;' names no character"}},
        UnreadableCase{"ReferenceBeyondUnicode",
                       inGameData("<CurrentRoom>&#1114112;</CurrentRoom>"),
                       {"'&#1114112;' names no character"}},
        UnreadableCase{"MalformedReference",
                       inGameData("<CurrentRoom>&#x;</CurrentRoom>"),
                       {"'&#x;' names no character"}},
        // A NUL byte, and not the file's encoding, was what the message named.
        UnreadableCase{"Utf16WithByteOrderMark", utf16("\xFF\xFE", writeSaveText(GameData{}), false),
                       {"in UTF-16", "save it again as UTF-8"}},
        UnreadableCase{"Utf16BigEndianWithoutByteOrderMark", utf16("", writeSaveText(GameData{}), true),
                       {"in UTF-16"}},
        UnreadableCase{"NulByte", inGameData(std::string("<Score>1\0</Score>", 17)), {"NUL byte", "line 3"}},
        UnreadableCase{"ZeroFilled", std::string(4096, '\0'), {"NUL byte", "line 1, column 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the point where writing stopped, a cut file is never taken for a save.
TEST(UnreadableFile, EveryCutOfAWrittenFileIsRefusedUntilTheRootIsClosed) {
  const std::string text = writeSaveText(sampleRecord());
  // The offset just behind the root's end tag. The line break that follows is left out, because a
  // file without it is already complete.
  const std::size_t complete = text.find("</GameData>") + std::string("</GameData>").size();
  // Runs from the empty file up to the one that lacks only the final '>'.
  for (std::size_t length = 0; length < complete; ++length) {
    const SaveReadResult read = readSaveText(text.substr(0, length));
    ASSERT_FALSE(read.ok()) << "a file cut after " << length << " bytes was read";
  }
  // The counterpart to the loop: one byte more and the file is read, so the refusals above come
  // from the cut and not from the record.
  EXPECT_TRUE(readSaveText(text.substr(0, complete)).ok());
}

TEST(ReadSaveFile, RefusesAFileOver16MiBWithoutReadingIt) {
  const test::TempDirectory dir;
  const std::string path = dir.file("OrvaneSave.xml");
  test::writeFile(path, writeSaveText(GameData{}));
  // Growing the file fills it with zero bytes, up to 16777217, one more than the limit. The
  // content would be refused for its NUL bytes if it were read, so a message about the size shows
  // that the size was checked first.
  std::filesystem::resize_file(path, 16 * 1024 * 1024 + 1);

  const SaveReadResult read = readSaveFile(path);

  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
  // Both numbers are part of the message, so a change of the limit has to be made here as well.
  EXPECT_NE(read.error.find("16777217 bytes, larger than the limit of 16777216 bytes"), std::string::npos)
      << read.error;
}

TEST(ReadSaveFile, NamesTheFileInItsMessages) {
  const test::TempDirectory dir;
  // The root's start tag takes ten characters, which puts <Score> at column 11 of the only line.
  test::writeFile(dir.file("a.xml"), "<GameData><Score>x</Score></GameData>");

  const SaveReadResult read = readSaveFile(dir.file("a.xml"));

  ASSERT_FALSE(read.ok());
  // rfind with position 0 succeeds only if the message begins with this text, so the path must
  // come first and not just appear somewhere.
  EXPECT_EQ(read.error.rfind(dir.file("a.xml") + ": <Score> at line 1, column 11", 0), 0u) << read.error;
}

TEST(ReadSaveFile, SaysWhenTheFileCannotBeOpened) {
  const test::TempDirectory dir;

  // The directory is new and nothing was written to it, so this file cannot exist.
  const SaveReadResult read = readSaveFile(dir.file("missing.xml"));

  ASSERT_FALSE(read.ok());
  // Here the path follows the words "cannot open", unlike in the messages about a file's content,
  // which begin with it.
  EXPECT_NE(read.error.find("cannot open " + dir.file("missing.xml")), std::string::npos) << read.error;
}

}  // namespace
}  // namespace orv
