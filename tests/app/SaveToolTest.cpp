// The save tool: `show` on the shipped save files, `write` from JSON and its errors, `check`, and a
// bad command line.

#include "app/SaveTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "state/SaveFileReader.h"
#include "support/RecordLines.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using Json = nlohmann::ordered_json;
using test::TempDirectory;

// Calls the save tool inside the test process and judges it by its status, its two output streams
// and the files it leaves. Most tests put a JSON or XML file in a temporary folder, run one
// command on it, and then read the result back as a record or as plain text. Status 0 means done,
// 1 means that a file could not be read, converted or written, and 2 means a bad command line.
// Errors of show and write go to the error stream, but check gives its verdict on the output
// stream, good or bad.
const std::string kFixtures = std::string(ORVANE_FIXTURES) + "/savefiles/";

// What one call of the tool left behind; the streams are kept apart because the tests also check
// which of them stayed empty.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The arguments start with the command word, without a program name before it. The streams are new
// for each call, so a test that runs the tool twice never sees the first call's text in the
// second.
ToolRun run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSaveTool(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(SaveToolShow, PrintsTheRecordAsJsonWithTheFieldNamesInOrder) {
  const ToolRun shown = run({"show", kFixtures + "midgame.xml"});

  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  // Json is the ordered kind, which keeps the keys as they stand in the text. The plain kind sorts
  // them, and the comparison of the order below would then fail.
  const Json json = Json::parse(shown.out);
  std::vector<std::string> names;
  for (const auto& [key, value] : json.items()) names.push_back(key);
  std::vector<std::string> fields;
  const GameData initial;
  // The expected names come from the record's own field list, so a field added to GameData is
  // expected here without a change to this test. The lambda ignores the values.
  GameData::visitFields(initial, [&](const char* name, const auto&) { fields.push_back(name); });
  EXPECT_EQ(names, fields);
  EXPECT_EQ(json["Score"], 12345);
  EXPECT_EQ(json["RedKeys"], 6);
  EXPECT_EQ(json["DeletedObjectsNames"],
            Json::parse(R"(["001Diamond1","002Diamond2","012Diamond3","013YellowKey","013Door1"])"));
  EXPECT_EQ(json["CurrentRoom"], "013");
  // Ordered objects compare their keys in order too, so this also requires x, y, z in that
  // sequence.
  EXPECT_EQ(json["CurrentPlayerPosition"], Json::parse(R"({"x":3.25,"y":-1.5,"z":0.0})"));
  EXPECT_EQ(json["HasOxygen"], true);
  EXPECT_EQ(json["Sound"], false);
  EXPECT_EQ(json["OnScreenKeys"], true);
  // The indexes run from 0 to 100, and entry 13 is the one of room 013, where this save stands.
  EXPECT_EQ(json["BlockedLevelsIntArray"].size(), 101u);
  EXPECT_EQ(json["BlockedLevelsIntArray"][13], 1);
}

TEST(SaveToolShow, ShowsFloatsWithTheirShortDigits) {
  const ToolRun shown = run({"show", kFixtures + "default.xml"});

  ASSERT_EQ(shown.status, 0) << shown.err;
  // The text is searched, since parsing would hide how the number was written. A float of -4.4
  // widened to a double prints as -4.400000095367432; the comma right after -4.4 rules that out.
  EXPECT_NE(shown.out.find("\"y\": -4.4,\n"), std::string::npos) << shown.out;
}

TEST(SaveToolShow, ShowsEveryCharacterOfTheNames) {
  const ToolRun shown = run({"show", kFixtures + "escapes.xml"});

  ASSERT_EQ(shown.status, 0) << shown.err;
  const Json names = Json::parse(shown.out)["DeletedObjectsNames"];
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names[0], "amp&ersand");
  // These bytes are one character of four bytes in UTF-8. It has to come back whole, just as the
  // ampersand and the line break in the other names do.
  EXPECT_EQ(names[8], "emoji\xF0\x9F\x98\x80");
  EXPECT_EQ(names[12], "line1\nline2");
  EXPECT_EQ(Json::parse(shown.out)["CurrentRoom"], "1 & 2");
}

TEST(SaveToolShow, SaysWhyAFileCannotBeShown) {
  const TempDirectory dir;
  // The Score element is complete and only the closing tag of the root is absent, which is enough
  // to refuse the file.
  test::writeFile(dir.file("cut.xml"), "<GameData><Score>1</Score>");

  const ToolRun shown = run({"show", dir.file("cut.xml")});

  EXPECT_EQ(shown.status, 1);
  // Nothing of the half-read record may reach the output, where it could be taken for a result.
  EXPECT_EQ(shown.out, "");
  EXPECT_NE(shown.err.find(dir.file("cut.xml") + ": the file ends before </GameData>"), std::string::npos)
      << shown.err;
}

TEST(SaveToolWrite, WritesASaveFileInWhichLeftOutFieldsKeepTheirInitialValues) {
  const TempDirectory dir;
  // The position gives y alone, so the rule for left-out fields is tried inside an object as well.
  test::writeFile(dir.file("in.json"),
                  R"({"Score": 5, "CurrentRoom": "002", "CurrentPlayerPosition": {"y": 1.5}})");

  const ToolRun written = run({"write", dir.file("in.json"), dir.file("OrvaneSave.xml")});

  ASSERT_EQ(written.status, 0) << written.err;
  const SaveReadResult read = readSaveFile(dir.file("OrvaneSave.xml"));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.record.Score, 5);
  EXPECT_EQ(read.record.CurrentRoom, "002");
  // Only y comes from the JSON; x and z are the initial position's.
  EXPECT_EQ(read.record.CurrentPlayerPosition, (Vec3{-8.0f, 1.5f, 0.0f}));
  // Several initial values are not zero or false, so a record that was merely zeroed would fail
  // here.
  EXPECT_EQ(read.record.oxygenResetTimer, 3000);
  EXPECT_EQ(read.record.ImmortalResetTimer, 1000);
  EXPECT_TRUE(read.record.Sound);
  EXPECT_TRUE(read.record.MenuButtonPressed);
  // The field is dereferenced so that the entries themselves are compared.
  EXPECT_EQ(*read.record.BlockedLevelsIntArray, RoomArray{});
}

// The parameter is the name of a fixture without its folder and its .xml ending.
class SaveToolShowThenWrite : public ::testing::TestWithParam<const char*> {};

// Goes from XML to JSON and back to XML. A field that either direction drops or alters shows up as
// a difference between the first record and the last.
TEST_P(SaveToolShowThenWrite, GivesBackTheSameRecord) {
  const TempDirectory dir;
  const ToolRun shown = run({"show", kFixtures + GetParam() + ".xml"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The output is stored just as it was printed, so whatever show prints must be valid input for
  // write.
  test::writeFile(dir.file("record.json"), shown.out);

  const ToolRun written = run({"write", dir.file("record.json"), dir.file("again.xml")});

  ASSERT_EQ(written.status, 0) << written.err;
  const SaveReadResult original = readSaveFile(kFixtures + GetParam() + ".xml");
  const SaveReadResult again = readSaveFile(dir.file("again.xml"));
  ASSERT_TRUE(again.ok()) << again.error;
  // The records are compared and not the bytes of the two files, so the layout of the XML may
  // differ.
  EXPECT_EQ(test::recordLines(again.record), test::recordLines(original.record));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveToolShowThenWrite, ::testing::Values("default", "midgame", "escapes"),
                         [](const auto& info) { return std::string(info.param); });

// JSON has no literals for these values, so the tool takes them as strings. In a float field only
// such words pass: "left" is refused in the table further down.
TEST(SaveToolWrite, TakesNanAndTheInfinitiesAsStrings) {
  const TempDirectory dir;
  test::writeFile(dir.file("in.json"),
                  R"({"distanceup": "INF", "distancedown": "-INF", "CurrentPlayerPosition": {"z": "NaN"}})");

  const ToolRun written = run({"write", dir.file("in.json"), dir.file("out.xml")});

  ASSERT_EQ(written.status, 0) << written.err;
  // The file is checked as text because NaN is not equal even to itself, so a record read back
  // could not be compared with ==.
  const std::string text = test::readFile(dir.file("out.xml"));
  EXPECT_NE(text.find("<distanceup>INF</distanceup>"), std::string::npos);
  EXPECT_NE(text.find("<distancedown>-INF</distancedown>"), std::string::npos);
  EXPECT_NE(text.find("<z>NaN</z>"), std::string::npos);
}

TEST(SaveToolWrite, RoundsEachNumberToAFloatAsASaveFileWould) {
  const TempDirectory dir;
  // 16777217 is 2^24 + 1, which a float's 24 bits of precision cannot hold. It lies midway between
  // 16777216 and 16777218 and rounds to the even one, 16777216. It is also written without a
  // fraction, which a float field must accept.
  test::writeFile(dir.file("in.json"), R"({"CurrentPlayerPosition": {"x": -4.4, "y": 16777217, "z": 1e-7}})");

  ASSERT_EQ(run({"write", dir.file("in.json"), dir.file("out.xml")}).status, 0);

  const std::string text = test::readFile(dir.file("out.xml"));
  EXPECT_NE(text.find("<x>-4.4</x>"), std::string::npos) << text;
  EXPECT_NE(text.find("<y>16777216</y>"), std::string::npos) << text;
  // The exponent is written with a capital E and at least two digits, unlike the 1e-7 of the
  // input.
  EXPECT_NE(text.find("<z>1E-07</z>"), std::string::npos) << text;
}

struct BadJsonCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string json;
  std::string messagePart;  // names the field, or says where the JSON is broken
};

class SaveToolWriteRefuses : public ::testing::TestWithParam<BadJsonCase> {};

// The output file exists before the run. Finding its old text afterwards shows that a refused JSON
// file costs the player no earlier save.
TEST_P(SaveToolWriteRefuses, NamesTheProblemAndLeavesTheOutputAlone) {
  const TempDirectory dir;
  test::writeFile(dir.file("in.json"), GetParam().json);
  test::writeFile(dir.file("OrvaneSave.xml"), "the previous save");

  const ToolRun written = run({"write", dir.file("in.json"), dir.file("OrvaneSave.xml")});

  EXPECT_EQ(written.status, 1);
  EXPECT_NE(written.err.find(GetParam().messagePart), std::string::npos) << written.err;
  EXPECT_EQ(test::readFile(dir.file("OrvaneSave.xml")), "the previous save");
}

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of
// BadJsonCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadJsonCase& c, std::ostream* os) { *os << c.name; }

// Builds a JSON list of zeros: zeros(3) gives [0,0,0]. The first zero is put in before the loop,
// so count must be at least 1.
std::string zeros(int count) {
  std::string list = "[0";
  for (int i = 1; i < count; ++i) list += ",0";
  return list + "]";
}

// The whole numbers lie just outside 32 bits: 2147483647 is the largest that fits and -2147483648
// the smallest. 1e39 fits a double but not a float, whose limit is about 3.4e38, so the message
// can name its field. 1e400 is beyond a double too and fails while the text is parsed, so the
// message gives a place instead: column 17, after two spaces, the quoted name, the colon and a
// space. The list of 102 rooms is one longer than the record's 101.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveToolWriteRefuses,
    ::testing::Values(
        BadJsonCase{"UnknownField", R"({"Score": 1, "Scor": 2})", "Scor: unknown field"},
        BadJsonCase{"StatisticsFieldNotInTheRecord", R"({"DownScore": 1})", "DownScore: unknown field"},
        BadJsonCase{"IntAsString", R"({"Score": "12"})", "Score: expected a whole number"},
        BadJsonCase{"IntWithFraction", R"({"Score": 1.5})", "Score: expected a whole number"},
        BadJsonCase{"IntOverflow", R"({"Score": 2147483648})",
                    "Score: expected a whole number that fits in 32 bits"},
        BadJsonCase{"IntUnderflow", R"({"Score": -2147483649})", "Score: expected a whole number"},
        BadJsonCase{"HugeUnsigned", R"({"Score": 18446744073709551615})", "Score: expected a whole number"},
        BadJsonCase{"BoolAsNumber", R"({"Sound": 1})", "Sound: expected true or false"},
        BadJsonCase{"StringAsNumber", R"({"CurrentRoom": 13})", "CurrentRoom: expected a string"},
        BadJsonCase{"ListOfNumbers", R"({"DeletedObjectsNames": ["a", 2]})",
                    "DeletedObjectsNames[1]: expected a string"},
        BadJsonCase{"ListAsString", R"({"DeletedObjectsNames": "a"})",
                    "DeletedObjectsNames: expected a list"},
        BadJsonCase{"PositionUnknownComponent", R"({"CurrentPlayerPosition": {"w": 1}})",
                    "CurrentPlayerPosition.w: unknown field"},
        BadJsonCase{"PositionComponentNotANumber", R"({"CurrentPlayerPosition": {"x": "left"}})",
                    "CurrentPlayerPosition.x"},
        BadJsonCase{"PositionAsList", R"({"CurrentPlayerPosition": [1, 2, 3]})",
                    "CurrentPlayerPosition: expected an object"},
        BadJsonCase{"FloatOverflow", R"({"distanceup": 1e39})", "distanceup: "},
        BadJsonCase{"TooManyRooms", "{\"BlockedLevelsIntArray\": " + zeros(102) + "}",
                    "BlockedLevelsIntArray: 102 entries"},
        BadJsonCase{"RoomNotANumber", R"({"BlockedLevelsIntArray": [0, true]})", "BlockedLevelsIntArray[1]"},
        BadJsonCase{"NotAnObject", R"([1, 2])", "expected a JSON object"},
        BadJsonCase{"BrokenJson", "{\n  \"Score\": 1,\n}", "line 3, column 1"},
        // The JSON library refuses such a number with an exception that escaped as its own words.
        BadJsonCase{"NumberBeyondAnyType", "{\n  \"distanceup\": 1e400\n}",
                    "in.json: line 2, column 17: the number 1e400 is too large"},
        BadJsonCase{"NestedThousandsDeep", "{\"DeletedObjectsNames\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
                    "lists and objects are nested more than 64 deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveToolWrite, SaysWhenTheJsonFileIsMissing) {
  const TempDirectory dir;

  const ToolRun written = run({"write", dir.file("none.json"), dir.file("out.xml")});

  EXPECT_EQ(written.status, 1);
  EXPECT_NE(written.err.find("cannot open " + dir.file("none.json")), std::string::npos) << written.err;
  // The output must not be created when there is nothing to put in it.
  EXPECT_FALSE(std::ifstream(dir.file("out.xml")).good());
}

TEST(SaveToolWrite, SaysWhenTheSaveFileCannotBeWritten) {
  const TempDirectory dir;
  // An empty object is valid input, as every field may be left out, so the only thing that can
  // fail is the output path, whose folders do not exist.
  test::writeFile(dir.file("in.json"), "{}");

  const ToolRun written = run({"write", dir.file("in.json"), dir.file("no/dir/out.xml")});

  EXPECT_EQ(written.status, 1);
  EXPECT_NE(written.err.find("cannot save " + dir.file("no/dir/out.xml")), std::string::npos) << written.err;
}

class SaveToolCheckFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveToolCheckFixture, SaysTheFileIsReadable) {
  const ToolRun checked = run({"check", kFixtures + GetParam() + ".xml"});

  EXPECT_EQ(checked.status, 0);
  // The whole output is compared, so check may print nothing besides this line, and it repeats the
  // path as it was given.
  EXPECT_EQ(checked.out, kFixtures + GetParam() + ".xml: readable\n");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveToolCheckFixture, ::testing::Values("default", "midgame", "escapes"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SaveToolCheck, SaysWhyAFileIsNotReadable) {
  const TempDirectory dir;
  test::writeFile(dir.file("bad.xml"), "<GameData>\n  <Score>lots</Score>\n</GameData>\n");

  const ToolRun checked = run({"check", dir.file("bad.xml")});

  EXPECT_EQ(checked.status, 1);
  // For check, the reason is the answer that was asked for, so it is on the output stream.
  EXPECT_EQ(checked.out, "not readable: " + dir.file("bad.xml") +
                             ": <Score> at line 2, column 3 holds 'lots', which is not a whole number.\n");
}

TEST(SaveToolCheck, SaysWhenTheFileIsMissing) {
  const TempDirectory dir;

  const ToolRun checked = run({"check", dir.file("none.xml")});

  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.out.find("cannot open"), std::string::npos) << checked.out;
}

class SaveToolCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

// Status 2 keeps a wrong call apart from a file that failed, which gives 1. The usage goes to the
// error stream, so a caller that reads the output as JSON gets nothing.
TEST_P(SaveToolCommandLine, ABadOnePrintsTheUsageAndGivesTwo) {
  const ToolRun bad = run(GetParam());

  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("Usage"), std::string::npos) << bad.err;
}

// In order: no command, an unknown one, a file too few, a file too many, write without its output,
// an unknown option, and two commands at once. There is no function for the names, so GoogleTest
// numbers the cases from 0 in this order, and a new one is best added at the end.
INSTANTIATE_TEST_SUITE_P(Table, SaveToolCommandLine,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                                           std::vector<std::string>{"show"},
                                           std::vector<std::string>{"show", "a.xml", "b.xml"},
                                           std::vector<std::string>{"write", "in.json"},
                                           std::vector<std::string>{"check", "--bogus", "a.xml"},
                                           std::vector<std::string>{"show", "a.xml", "check", "b.xml"}));

// Help that was asked for is a success, so the text goes to the output stream with status 0,
// unlike the usage printed after a bad call.
TEST(SaveToolCommandLine, HelpListsTheThreeCommands) {
  const ToolRun help = run({"--help"});

  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* command : {"show", "write", "check"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << help.out;
  }
}

}  // namespace
}  // namespace orv
