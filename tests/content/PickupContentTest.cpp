// The content check and the pick-ups: a door needs the two no-key messages in its room and the
// brother needs the congratulation, and the check names the object that lacks them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ContentLibrary.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
// Builds altered copies of the shipped content in a temporary folder and tests what
// ContentLibrary::checkAll reports about them. ContentWithout makes its copy while it is
// constructed, so a test first names what to leave out, may then change a map with editRoom, and
// runs the check last. anyMentions looks for an expected problem, and joined puts the whole list
// into the failure text.
const fs::path kShipped = fs::path(ORVANE_SOURCE_DIR) / "assets";

// The shipped content with the named objects taken out of the heads-up display that every room
// gets, and out of the test room's own objects.
class ContentWithout {
 public:
  explicit ContentWithout(const std::vector<std::string>& names) {
    // These folders are only read, so links are enough. Prefabs and rooms are real copies, because
    // writing through a link would change the shipped files.
    for (const char* shared : {"sprites", "animations", "Sounds", "fonts"})
      fs::create_directory_symlink(kShipped / shared, root() / shared);
    fs::copy(kShipped / "prefabs", root() / "prefabs");
    fs::copy(kShipped / "rooms", root() / "rooms");
    nlohmann::json ui = nlohmann::json::parse(std::ifstream(kShipped / "prefabs/Interface.json"));
    auto& children = ui["children"];
    for (auto it = children.begin(); it != children.end();) {
      // A child without a name of its own goes by the prefab it includes.
      const std::string name = it->value("name", it->value("prefab", ""));
      // erase returns the child after the removed one; advancing again would skip that child.
      it = std::count(names.begin(), names.end(), name) ? children.erase(it) : it + 1;
    }
    std::ofstream(root() / "prefabs/Interface.json") << ui.dump(2);
    std::ifstream in(root() / "rooms/Treasury.tmx");
    std::string map{std::istreambuf_iterator<char>(in), {}};
    for (const std::string& name : names) {
      const std::size_t at = map.find("name=\"" + name + "\"");
      if (at == std::string::npos) continue;
      // The space after "<object" keeps an objectgroup from matching. The cut runs through the
      // next closing object tag, so an object removed here must have one of its own.
      const std::size_t begin = map.rfind("<object ", at);
      const std::size_t end = map.find("</object>", at) + std::string("</object>").size();
      map.erase(begin, end - begin);
    }
    std::ofstream(root() / "rooms/Treasury.tmx") << map;
  }
  fs::path root() const { return dir_.path(); }
  /// Replaces the first `from` in the copied room's map by `to`.
  void editRoom(const std::string& room, const std::string& from, const std::string& to) const {
    const fs::path file = root() / "rooms" / (room + ".tmx");
    std::ifstream in(file);
    std::string map{std::istreambuf_iterator<char>(in), {}};
    const std::size_t at = map.find(from);
    // A failure leaves only this function, with the file unchanged; the calling test carries on.
    ASSERT_NE(at, std::string::npos) << from;
    map.replace(at, from.size(), to);
    std::ofstream(file) << map;
  }

 private:
  test::TempDirectory dir_;
};

// One single problem must hold all the words: a room named in one message and a door in another do
// not count.
bool anyMentions(const std::vector<std::string>& problems, const std::vector<std::string>& words) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return p.find(w) != std::string::npos; });
  });
}

// No problems give "", so a comparison with "" prints the whole list when it fails.
std::string joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  return all;
}

TEST(PickupContent, TheShippedRoomsHaveWhatTheirDoorsAndTheBrotherNeed) {
  // Nothing is removed, which shows that copying and rewriting alone cause no problem; what the
  // other tests find comes from their own change.
  ContentWithout nothing({});
  EXPECT_EQ(joined(ContentLibrary(nothing.root()).checkAll()), "");
}

TEST(PickupContent, ARoomWithADoorAndWithoutTheMessagesIsRefusedNamingTheDoor) {
  ContentWithout noMessages({"DoorMessage1", "DoorMessage2"});
  const auto problems = ContentLibrary(noMessages.root()).checkAll();
  EXPECT_TRUE(anyMentions(problems, {"001.tmx", "\"VaultDoor\"", "DoorMessage1"})) << joined(problems);
  EXPECT_TRUE(anyMentions(problems, {"001.tmx", "\"VaultDoor\"", "DoorMessage2"})) << joined(problems);
  EXPECT_TRUE(anyMentions(problems, {"Treasury.tmx", "\"RedDoor1\"", "DoorMessage2"})) << joined(problems);
  EXPECT_TRUE(anyMentions(problems, {"000.tmx", "\"YellowDoor\"", "DoorMessage1"})) << joined(problems);
  EXPECT_FALSE(anyMentions(problems, {"Playground.tmx"})) << "a room without doors needs no messages";
}

TEST(PickupContent, ARoomWithTheBrotherAndWithoutTheCongratulationIsRefused) {
  ContentWithout noCongratulation({"Congratulations"});
  const auto problems = ContentLibrary(noCongratulation.root()).checkAll();
  EXPECT_TRUE(anyMentions(problems, {"Treasury.tmx", "\"Brother\"", "Congratulations"})) << joined(problems);
  // The congratulation is gone from the display that all rooms share, yet only the brother's room
  // may complain.
  EXPECT_EQ(problems.size(), 1u) << joined(problems);
}

TEST(PickupContent, ADoorsBackRoomMustExistWhenItIsGiven) {
  ContentWithout content({});
  // Must match the map's text exactly. The door closes itself there, so the edit opens the tag to
  // hold the properties and adds the closing one.
  const std::string door = "name=\"VaultDoor\" type=\"YellowDoor\" x=\"416\" y=\"160\" width=\"32\" height=\"64\"";
  content.editRoom("001", door + "/>",
                   door + ">\n   <properties>\n    <property name=\"doorbackRoomName\" value=\"099\"/>\n"
                          "    <property name=\"doorhasBack\" type=\"bool\" value=\"true\"/>\n   </properties>\n  </object>");
  const auto problems = ContentLibrary(content.root()).checkAll();
  EXPECT_TRUE(anyMentions(problems, {"001.tmx", "DoorScript.doorbackRoomName", "\"099\""})) << joined(problems);
  EXPECT_EQ(problems.size(), 1u) << joined(problems);
}

}  // namespace
}  // namespace orv
