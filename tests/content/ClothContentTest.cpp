// A flag's cloth and a switched-off audio listener written in a prefab: their settings reach the
// scene, and wrong ones are refused naming the object.

#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentFixture.h"
#include "content/ContentLibrary.h"
#include "content/TestBehaviours.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Cloth.h"
#include "platform/scene/Engine.h"
#include "support/CaseNames.h"

namespace orv {
namespace {

// Writes text as a content file, replacing one of that name. The stream is a temporary, so the
// text is flushed and closed when its statement ends, before a library reads the folder.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The pinned edge and the column count belong together: with 6 columns numbered from 0, the right
// edge is column 5, which the test below asks about.
constexpr const char* kFlagScene = R"({"objects": [
  {"name": "Flag", "components": [{"type": "Cloth", "sprite": "sprites/box", "size": [4, 2.5], "columns": 6,
    "rows": 5, "pinned": "Right", "gravity": [0, -2], "externalAcceleration": [-1, 0.5, 0],
    "randomAcceleration": [1, 0.1, 0.5], "order": 3, "seed": 9}]},
  {"name": "Ear", "components": [{"type": "AudioListener", "enabled": false}]}
]})";

TEST(ClothContent, ASceneGivesTheClothAndTheListenerTheirSettings) {
  test::ContentCopy content;
  write(content.root() / "scenes" / "Flagpole.json", kFlagScene);
  ContentLibrary library(content.root(), test::testRegistry());
  // The check runs first, so a setting the content code refuses shows its message here rather than
  // as a null component further down.
  ASSERT_EQ(library.checkAll(), std::vector<std::string>{});
  Engine engine(content.root());
  library.attach(engine);
  ASSERT_TRUE(engine.loadScene("Flagpole"));
  // The scene is read after a frame has run, the same order the other engine tests keep.
  engine.runFrame({});
  const Cloth* cloth = engine.scene()->find("Flag")->getComponent<Cloth>();
  ASSERT_NE(cloth, nullptr);
  EXPECT_EQ(cloth->columns(), 6);
  EXPECT_EQ(cloth->rows(), 5);
  EXPECT_EQ(cloth->def().pinned, ClothEdge::Right);
  EXPECT_TRUE(cloth->isPinned(5, 0));
  // The opposite edge must hang free. Without this line a cloth pinned at both sides would pass.
  EXPECT_FALSE(cloth->isPinned(0, 0));
  EXPECT_EQ(cloth->def().gravity.y, -2.0f);
  EXPECT_EQ(cloth->externalAcceleration().x, -1.0f);
  EXPECT_EQ(cloth->randomAcceleration().z, 0.5f);
  EXPECT_EQ(cloth->def().seed, 9u);
  EXPECT_FALSE(engine.scene()->find("Ear")->getComponent<AudioListener>()->enabled());
}

// One refused cloth. The settings are spliced in after the component's type, so they must be JSON
// members without a trailing comma.
struct BadCloth {
  const char* why;
  const char* settings;
  const char* message;  // a part of the one message
};

class ClothContentRefused : public ::testing::TestWithParam<BadCloth> {};

TEST_P(ClothContentRefused, NamesTheObjectAndTheProblem) {
  test::ContentCopy content;
  // The prefab gives its object no name, which is why the expected message speaks of the "root
  // object".
  write(content.root() / "prefabs" / "Banner.json",
        std::string(R"({"components": [{"type": "Cloth", )") + GetParam().settings + "}]}");
  const std::vector<std::string> problems = ContentLibrary(content.root(), test::testRegistry()).checkAll();
  // Exactly one problem is wanted. The assert also stops the test before problems[0] would be read
  // from an empty list.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Banner.json: root object, component 1 (Cloth): "), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(GetParam().message), std::string::npos) << problems[0];
}

// Each case breaks one setting and keeps the sprite "sprites/box" where the sprite is not the
// point, so a second problem cannot hide the first. 500 columns lies past the upper limit of 64,
// and a damping of exactly 1 is already refused.
INSTANTIATE_TEST_SUITE_P(Settings, ClothContentRefused,
                         ::testing::Values(BadCloth{"no sprite", R"("size": [2, 1])", "needs a \"sprite\""},
                                           BadCloth{"missing picture", R"("sprite": "sprites/flag")", "flag.png is missing"},
                                           BadCloth{"too many columns", R"("sprite": "sprites/box", "columns": 500)",
                                                    "2 to 64"},
                                           BadCloth{"an edge that is none", R"("sprite": "sprites/box", "pinned": "Middle")",
                                                    "\"pinned\" must be one of"},
                                           BadCloth{"damping of one", R"("sprite": "sprites/box", "damping": 1)",
                                                    "\"damping\""}),
                         test::NameByWhy());

}  // namespace
}  // namespace orv
