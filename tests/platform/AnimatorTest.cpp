// Animators: flags, transitions, the enabled switch and normalized time.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// Runs animators built from JSON descriptions inside a SceneHarness and checks the state, sprite
// and time they arrive at. Several tests share this controller: the fixture attaches it to an
// object, a test sets flags with SetBool, and the frames stepped afterwards turn flags into
// transitions and the current state's frames into the renderer's sprite. At least one frame is
// stepped between setting a flag and checking the state it leads to. Expected values count a frame
// as 1/60 s. Descriptions that cannot be used are checked without a scene, through the exception
// that fromJson throws.
std::shared_ptr<const AnimatorController> walker() {
  return std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(R"({
    "flags": ["Walk", "Jump"],
    "start": "Idle",
    "states": [
      {"name": "Idle", "frames": ["idle0", "idle1"], "fps": 2},
      {"name": "Walk", "frames": ["walk0", "walk1", "walk2"], "fps": 6},
      {"name": "Jump", "frames": ["jump0"], "fps": 1, "loop": false}
    ],
    "transitions": [
      {"from": "*", "to": "Jump", "when": {"Jump": true}},
      {"from": "Idle", "to": "Walk", "when": {"Walk": true, "Jump": false}},
      {"from": "*", "to": "Idle", "when": {"Walk": false, "Jump": false}}
    ]
  })")));
}

struct Fixture {
  SceneHarness h{[](Scene& s) {
    auto& o = s.createObject("Prince");
    o.addComponent<SpriteRenderer>();
    o.addComponent<Animator>(walker());
  }};
  // Looks the object up by name on each call and dereferences the result unchecked, so a test that
  // renames or destroys "Prince" must not use it afterwards.
  Animator& animator() { return *h.scene().find("Prince")->getComponent<Animator>(); }
  SpriteRenderer& sprite() { return *h.scene().find("Prince")->getComponent<SpriteRenderer>(); }
};

TEST(Animator, FlagsChooseTheStateAndItsFrames) {
  Fixture f;
  f.h.frame();
  EXPECT_EQ(f.animator().currentState(), "Idle");
  EXPECT_EQ(f.sprite().sprite(), "idle0");
  f.animator().SetBool("Walk", true);
  f.h.frames(11);  // 11/60 s at 6 fps: the second frame
  EXPECT_EQ(f.animator().currentState(), "Walk");
  EXPECT_EQ(f.sprite().sprite(), "walk1");
  f.animator().SetBool("Jump", true);
  // Jump's any-state transition matches on all of these frames. If it re-entered its own state,
  // the time would stay near 0 instead of nearing 2 for this one-second state.
  f.h.frames(120);
  EXPECT_EQ(f.animator().currentState(), "Jump");  // an any-state transition does not restart its own state
  EXPECT_GT(f.animator().normalizedTime(), 1.9f);
  EXPECT_EQ(f.sprite().sprite(), "jump0");  // a state that does not loop holds its last frame
}

TEST(Animator, PutsItsFrameBackOverASpriteSetFromCode) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> prepare;
    int frames;  // after the sprite was set from code
    const char* shown;
  };
  // The single-frame case matters because its frame index never changes: an animator that wrote
  // the sprite just on a change of index would leave "painted" showing.
  const std::vector<Case> cases{
      {"a state of several frames, within one frame", [](Animator&) {}, 1, "idle0"},
      {"a state of several frames, on to the next", [](Animator&) {}, 30, "idle1"},
      {"a state of a single frame", [](Animator& a) { a.SetBool("Jump", true); }, 1, "jump0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.frame();
    c.prepare(f.animator());
    f.h.frames(3);
    f.sprite().setSprite("painted");
    // For the 30-frame case some 34 frames have run by now, about 0.55 s. At 2 fps idle1 takes
    // over at 0.5 s, so the animator has moved on by itself.
    f.h.frames(c.frames);
    EXPECT_EQ(f.sprite().sprite(), c.shown);
  }
}

TEST(Animator, UnknownFlagsAreIgnored) {
  Fixture f;
  f.h.frame();
  f.animator().SetBool("Fly", true);
  EXPECT_FALSE(f.animator().GetBool("Fly"));
  f.animator().SetBool("Walk", true);
  EXPECT_TRUE(f.animator().GetBool("Walk"));
}

TEST(Animator, ListsEveryFlagItKnowsInTheOrderOfItsDescription) {
  // "Run" is named by a transition only; the list of flags leaves it out, so it comes last.
  const Animator animator(std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(R"({
    "flags": ["Walk", "Jump"],
    "states": [{"name": "Idle", "frames": []}],
    "transitions": [{"from": "*", "to": "Idle", "when": {"Run": true, "Walk": false}}]
  })"))));
  EXPECT_EQ(animator.flagNames(), (std::vector<std::string>{"Walk", "Jump", "Run"}));
}

TEST(Animator, DisabledTimeStandsStill) {
  Fixture f;
  f.h.frames(30);
  const float t = f.animator().normalizedTime();
  f.animator().setEnabled(false);
  // The flag is set while the animator is disabled. It is kept, not dropped: the state stays Idle
  // for now and turns to Walk on the first frame after enabling.
  f.animator().SetBool("Walk", true);
  f.h.frames(30);
  EXPECT_EQ(f.animator().normalizedTime(), t);
  EXPECT_EQ(f.animator().currentState(), "Idle");
  f.animator().setEnabled(true);
  f.h.frame();
  EXPECT_EQ(f.animator().currentState(), "Walk");
}

TEST(Animator, NormalizedTimeHasThePhaseInItsFraction) {
  Fixture f;
  // Idle has two frames at 2 fps, so one pass lasts 1 s. A value of 1.5 means one whole pass plus
  // half of the second; the whole part is not wrapped away.
  f.h.frames(90);  // 1.5 s of a 1 s loop; the first frame saw time 0
  EXPECT_NEAR(f.animator().normalizedTime(), 1.5f, 1e-4f);
}

TEST(Animator, BrokenDescriptionsAreRefusedWithTheReason) {
  // Each reason is a fragment that must occur in the message. The last entry has a number where a
  // frame name belongs.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"states": []})", "no states"},
      {R"({"states": [{"frames": []}]})", "missing \"name\""},
      {R"({"states": [{"name": "A", "frames": []}], "start": "B"})", "start state \"B\""},
      {R"({"states": [{"name": "A", "frames": []}], "transitions": [{"from": "*", "to": "C"}]})", "unknown state \"C\""},
      {R"({"states": [{"name": "A", "frames": [1]}]})", "animation"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      // Only std::runtime_error is caught below. The JSON library's own exceptions do not derive
      // from it, so a type error that escaped fromJson untranslated would fail the test.
      AnimatorController::fromJson(nlohmann::json::parse(text));
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(Animator, AnAfterEndTransitionWaitsUntilTheStatePlayedThrough) {
  const auto turner = std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(R"({
    "start": "WalkRight",
    "states": [
      {"name": "WalkRight", "frames": ["r0"], "fps": 6},
      {"name": "Turn", "frames": ["t0", "t1", "t2"], "fps": 6, "loop": false},
      {"name": "WalkLeft", "frames": ["l0"], "fps": 6}
    ],
    "transitions": [
      {"from": "WalkRight", "to": "Turn", "when": {"Left": true}},
      {"from": "Turn", "to": "WalkLeft", "when": {"Left": true}, "afterEnd": true}
    ]
  })")));
  // The walker has no SpriteRenderer, and "Left" is named by the transitions alone; the animator
  // has to work with both.
  SceneHarness h([&](Scene& s) { s.createObject("Walker").addComponent<Animator>(turner); });
  h.frame();
  Animator& a = *h.scene().find("Walker")->getComponent<Animator>();
  a.SetBool("Left", true);
  h.frame();
  EXPECT_EQ(a.currentState(), "Turn");
  // Left stays true throughout, so the afterEnd rule is all that holds the state in Turn. Three
  // frames at 6 fps last 30 steps: 29 fall short, and 31 are past the end.
  h.frames(29);  // half a second: the three frames at 6 fps are not through yet
  EXPECT_EQ(a.currentState(), "Turn");
  h.frames(2);
  EXPECT_EQ(a.currentState(), "WalkLeft");
}

}  // namespace
}  // namespace orv
