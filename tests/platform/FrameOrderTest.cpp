// The order of one frame, the order among behaviours, and the physics steps a frame gets.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/UIButton.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// Runs small scenes through an engine harness and checks what was called, in what order and how
// often. Behaviours defined here append a line to the shared journal, or bump a counter, when the
// engine calls them; a test builds its scene in a callback, runs frames, then compares the result
// with what it expects. A first frame of 1/60 s owes no 0.02 s physics step, so several tests use
// it to get the Starts over and clear the journal before the frame they care about. The fixture
// empties the journal before each test.
std::vector<std::string> journal;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Start() override { journal.push_back(label_ + ".Start"); }
  void Update() override { journal.push_back(label_ + ".Update"); }
  void FixedUpdate() override { journal.push_back(label_ + ".FixedUpdate"); }
  void OnTriggerEnter2D(BoxCollider2D&) override { journal.push_back(label_ + ".Enter"); }
  // Reads the engine's selection at the moment of the call, so a line such as "button.Press by
  // Button" also shows that the clicked button was selected before its handler ran.
  void press(const std::string& h) { journal.push_back(label_ + "." + h + " by " + engine().currentSelected()); }

 private:
  std::string label_;
};

/// Hands every handler to the recorders, as the game's registry hands them to its behaviours.
bool pressRecorder(Behaviour& b, const std::string& handler) {
  auto* recorder = dynamic_cast<Recorder*>(&b);
  if (recorder) recorder->press(handler);
  return recorder != nullptr;
}

struct StepCounter : Behaviour {
  // Borrowed, not owned: it points to a local of the test, declared before the harness so that it
  // outlives the scene that counts into it.
  int* steps;
  explicit StepCounter(int* counter) : steps(counter) {}
  void FixedUpdate() override { ++*steps; }
};

/// The object of that name, active or not.
GameObject& named(Scene& s, const std::string& name) {
  for (const auto& o : s.objects())
    if (o->name() == name) return *o;
  throw std::runtime_error("no object " + name);
}

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(FrameOrder, StepsOfOneFrameComeInTheirOrder) {
  SceneHarness h([](Scene& s) {
    auto& zone = s.createObject("Zone");
    zone.addComponent<BoxCollider2D>(BoxColliderDef{.size = {2, 2}, .isTrigger = true});
    zone.addComponent<Recorder>("zone");
    auto& button = s.createObject("Button");
    button.addComponent<UIButton>(UIButtonDef{.handler = "Press"});
    button.addComponent<Recorder>("button");
    auto& ball = s.createObject("Ball");
    // The ball spans y 0.25 to 0.75 and the zone -1 to 1, so they overlap from the start and the
    // first physics step already reports the entry.
    ball.setPosition({0, 0.5f, 0});
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.5f, 0.5f}});
  });
  h.engine.setHandlerInvoker(pressRecorder);
  h.frame();  // 1/60 s: no physics step owed yet
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.Start", "button.Start", "zone.Update", "button.Update"}));
  journal.clear();
  InputFrame click;
  click.clicks = {"Button"};
  h.frame(click);
  // Two frames make 2/60 = 0.033 s, enough for one step. The trigger is reported after both
  // FixedUpdates of that step, the click is handled after physics, and both come before the first
  // Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"zone.FixedUpdate", "button.FixedUpdate", "zone.Enter",
                                               "button.Press by Button", "zone.Update", "button.Update"}));
}

TEST_F(FrameOrder, AClickGoesToTheButtonOfThatNameNotToOtherObjectsSharingIt) {
  SceneHarness h([](Scene& s) {
    s.createObject("10").addComponent<Recorder>("cover");  // a map cover named like the room button
    auto& off = s.createObject("10");
    off.addComponent<UIButton>(UIButtonDef{.handler = "Open"});
    off.addComponent<Recorder>("inactive button");
    // This one precedes the active button in scene order, so a search that ignored the active
    // state would stop here and journal "inactive button.Open by 10".
    off.setActive(false);
    auto& button = s.createObject("10");
    // With a target, the handler goes to the behaviours of "Map" while the button stays the
    // selected object, hence "map.Open by 10".
    button.addComponent<UIButton>(UIButtonDef{.handler = "Open", .target = "Map"});
    s.createObject("Map").addComponent<Recorder>("map");
    auto& locked = s.createObject("Locked");
    locked.addComponent<UIButton>(UIButtonDef{.handler = "Open", .interactable = false});
    locked.addComponent<Recorder>("locked");
  });
  h.engine.setHandlerInvoker(pressRecorder);
  h.frame();
  journal.clear();
  EXPECT_TRUE(h.engine.clickButton("10"));
  EXPECT_FALSE(h.engine.clickButton("Locked"));
  EXPECT_FALSE(h.engine.clickButton("Nobody"));
  EXPECT_EQ(journal, std::vector<std::string>{"map.Open by 10"});
}

TEST_F(FrameOrder, FramesOfOneSixtiethGetFiftyStepsASecond) {
  int steps = 0;
  SceneHarness h([&](Scene& s) { s.createObject("C").addComponent<StepCounter>(&steps); });
  // Time left over from a frame is carried on: 60 frames of 1/60 s hold exactly 50 steps of 0.02
  // s, and the next 600 add 500 without drift.
  h.frames(60);
  EXPECT_EQ(steps, 50);
  h.frames(600);
  EXPECT_EQ(steps, 550);
}

TEST_F(FrameOrder, ALongFrameGetsAtMostFiveSteps) {
  int steps = 0;
  SceneHarness h([&](Scene& s) { s.createObject("C").addComponent<StepCounter>(&steps); });
  h.frame();
  h.engine.runFrame({}, Engine::kTicksPerSecond);  // a one-second stall
  // One second alone would owe 50 steps. Five run and the backlog is dropped, so the step-long
  // frame below adds one step, not five more.
  EXPECT_EQ(steps, 5);
  h.engine.runFrame({}, Engine::kTicksPerStep);  // the stall is not made up for afterwards
  EXPECT_EQ(steps, 6);
}

TEST_F(FrameOrder, TimeSinceStartCountsFrames) {
  SceneHarness h([](Scene&) {});
  EXPECT_FLOAT_EQ(h.engine.time(), 0.0f);
  h.frames(90);
  EXPECT_FLOAT_EQ(h.engine.time(), 1.5f);
  EXPECT_FLOAT_EQ(h.engine.deltaTime(), 1.0f / 60.0f);
}

TEST_F(FrameOrder, BehavioursRunInSceneOrderAndDisabledOnesDoNot) {
  SceneHarness h([](Scene& s) {
    s.createObject("A").addComponent<Recorder>("a");
    auto& b = s.createObject("B");
    b.addComponent<Recorder>("b").setEnabled(false);
    s.createObject("C").addComponent<Recorder>("c");
    auto& d = s.createObject("D");
    d.addComponent<Recorder>("d");
    d.setActive(false);
  });
  h.frame();
  // Both Starts come before the first Update, instead of Start and Update being paired per
  // behaviour. Neither b, disabled itself, nor d, on an inactive object, leaves a line.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update"}));
}

TEST_F(FrameOrder, StartRunsOnceWhenABehaviourFirstBecomesActive) {
  SceneHarness h([](Scene& s) {
    auto& late = s.createObject("Late");
    late.addComponent<Recorder>("late");
    late.setActive(false);
  });
  h.frame();
  EXPECT_TRUE(journal.empty());
  h.scene().objects()[0]->setActive(true);
  h.frames(2);
  // The three frames so far make 0.05 s, in which two physics steps fall; their lines are removed
  // because only Start and Update are compared here.
  std::erase(journal, "late.FixedUpdate");
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.Update"}));
}

TEST_F(FrameOrder, StartsComeInSceneOrderAsBehavioursBecomeActiveAndEnabled) {
  // A behaviour whose Start does something to the scene, as room scripts switch objects on and off.
  struct Starter : Behaviour {
    std::function<void(Scene&)> onStart;
    void Start() override {
      journal.push_back("starter.Start");
      onStart(scene());
    }
  };
  SceneHarness h([](Scene& s) {
    auto& early = s.createObject("Early");  // before the starter: switched on after its turn
    early.addComponent<Recorder>("early");
    early.setActive(false);
    // This runs in the middle of the Start pass and shows how changes reach a pass under way:
    // Later, still ahead, starts in it; Early, already passed, waits for the next frame; Victim
    // loses its turn.
    s.createObject("Starter").addComponent<Starter>().onStart = [](Scene& scene) {
      scene.find("Starter")->addComponent<Recorder>("attached");  // joins the end of the pass
      named(scene, "Early").setActive(true);
      named(scene, "Later").setActive(true);
      named(scene, "Victim").setActive(false);
    };
    s.createObject("Victim").addComponent<Recorder>("victim");  // switched off before its turn
    auto& later = s.createObject("Later");
    later.addComponent<Recorder>("later");
    later.setActive(false);
    s.createObject("Off").addComponent<Recorder>("off").setEnabled(false);
  });
  // The scene is built by the first frame: what a step does before its frame asks for it then.
  const auto step = [&](const std::function<void()>& before) {
    journal.clear();
    before();
    h.engine.runFrame({}, Engine::kTicksPerFrame60);
    // Update and FixedUpdate lines are dropped, so whether a frame happened to owe a physics step
    // makes no difference to the lists compared below.
    std::erase_if(journal, [](const std::string& line) { return !line.ends_with("Start"); });
    return journal;
  };
  using Starts = std::vector<std::string>;
  const auto nothing = [] {};
  EXPECT_EQ(step(nothing), (Starts{"starter.Start", "later.Start", "attached.Start"}));
  EXPECT_EQ(step(nothing), Starts{"early.Start"});
  EXPECT_EQ(step(nothing), Starts{});
  EXPECT_EQ(step([&] {
              named(h.scene(), "Victim").setActive(true);
              named(h.scene(), "Off").getComponent<Recorder>()->setEnabled(true);
            }),
            (Starts{"victim.Start", "off.Start"}));
  EXPECT_EQ(step([&] {
              named(h.scene(), "Victim").setActive(false);
              named(h.scene(), "Victim").setActive(true);
            }),
            Starts{});  // Start comes once
}

TEST_F(FrameOrder, ABehaviourDestroyedInAFrameGetsTheRestOfThatFrameAndNothingAfter) {
  struct Killer : Behaviour {
    bool armed = false;
    void FixedUpdate() override {
      journal.push_back("killer.FixedUpdate");
      if (!std::exchange(armed, false)) return;
      scene().destroy(*scene().find("Victim"));
      scene().destroy(named(scene(), "Waiting"));  // never started: it never will
      GameObject* gone = scene().find("Gone");
      // The pointer stays usable after destroy() because the object is removed only later, which
      // lets the next line hang a child on an object already doomed.
      scene().destroy(*gone);
      scene().createObject("Late child", gone).addComponent<Recorder>("late child");  // goes with it
    }
  };
  Killer* killer = nullptr;
  SceneHarness h([&](Scene& s) {
    killer = &s.createObject("Killer").addComponent<Killer>();
    auto& victim = s.createObject("Victim");
    victim.addComponent<Recorder>("victim");
    victim.addComponent<Animator>(std::make_shared<AnimatorController>(AnimatorController{.states = {{"Idle", {"a"}}}}));
    victim.addComponent<AudioSource>();
    auto& waiting = s.createObject("Waiting");
    waiting.addComponent<Recorder>("waiting");
    waiting.setActive(false);
    s.createObject("Gone");
  });
  h.frame();
  Ref<Recorder> victim = refOf(h.scene().find("Victim")->getComponent<Recorder>());
  Ref<Animator> animator = refOf(h.scene().find("Victim")->getComponent<Animator>());
  journal.clear();
  killer->armed = true;
  // Two steps in one frame show that removal waits for the end of the frame, not of the step: the
  // victim, destroyed in the first, still gets the second FixedUpdate and its Update.
  h.engine.runFrame({}, 2 * Engine::kTicksPerStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"killer.FixedUpdate", "victim.FixedUpdate", "killer.FixedUpdate",
                                               "victim.FixedUpdate", "victim.Update"}));
  EXPECT_FALSE(victim);
  EXPECT_FALSE(animator);
  ASSERT_EQ(h.scene().objects().size(), 1u);
  // What the frame visits holds nothing of the destroyed objects.
  EXPECT_EQ(h.scene().behaviours(), std::vector<Behaviour*>{killer});
  EXPECT_TRUE(h.scene().unstartedBehaviours().empty());
  for (const Behaviour* b : h.scene().updatingBehaviours()) EXPECT_EQ(b, killer);
  for (const Behaviour* b : h.scene().fixedUpdatingBehaviours()) EXPECT_EQ(b, killer);
  EXPECT_TRUE(h.scene().animators().empty());
  EXPECT_TRUE(h.scene().audioSources().empty());
  journal.clear();
  h.engine.runFrame({}, Engine::kTicksPerStep);
  EXPECT_EQ(journal, std::vector<std::string>{"killer.FixedUpdate"});
}

TEST_F(FrameOrder, BehavioursWithoutAnUpdateOfTheirOwnLeaveTheOthersInTheirOrder) {
  struct Quiet : Behaviour {};  // neither Update nor FixedUpdate of its own
  struct Adder : Behaviour {
    bool added = false;
    void FixedUpdate() override {
      journal.push_back("adder.FixedUpdate");
      // The exchange returns the old value, so Late is created on the first call only. That
      // frame's Starts are over by then, so Late gets its first calls in the next frame.
      if (!std::exchange(added, true)) scene().createObject("Late").addComponent<Recorder>("late");
    }
  };
  SceneHarness h([](Scene& s) {
    s.createObject("Quiet").addComponent<Quiet>();
    s.createObject("Adder").addComponent<Adder>();
    s.createObject("R").addComponent<Recorder>("r");
    s.createObject("Sleeper").addComponent<Recorder>("sleeper").setEnabled(false);
    s.createObject("Quiet too").addComponent<Quiet>();
  });
  const auto frame = [&] {
    journal.clear();
    // Each frame is exactly one step long and so gets one round of FixedUpdate, the first frame
    // included.
    h.engine.runFrame({}, Engine::kTicksPerStep);
    return journal;
  };
  using Calls = std::vector<std::string>;
  EXPECT_EQ(frame(), (Calls{"r.Start", "adder.FixedUpdate", "r.FixedUpdate", "r.Update"}));
  named(h.scene(), "Sleeper").getComponent<Recorder>()->setEnabled(true);
  // Late comes last because it was created last; Sleeper keeps the place it got when the scene was
  // built, though it is enabled only now.
  const Calls everyone{"sleeper.Start", "late.Start",      "adder.FixedUpdate", "r.FixedUpdate", "sleeper.FixedUpdate",
                       "late.FixedUpdate", "r.Update", "sleeper.Update", "late.Update"};
  EXPECT_EQ(frame(), everyone);
  EXPECT_EQ(frame(), Calls(everyone.begin() + 2, everyone.end()));
}

TEST_F(FrameOrder, ASceneLoadTakesEffectInTheNextFrame) {
  struct Loader : Behaviour {
    void Update() override {
      journal.push_back("update in " + scene().name());
      // If the old scene were updated once more before the switch, a second "update in Test" line
      // would show up in the journal.
      engine().loadScene("Other");
    }
  };
  SceneHarness h([](Scene& s) { s.createObject("L").addComponent<Loader>(); });
  h.frame();
  ASSERT_EQ(h.scene().name(), "Test");
  EXPECT_EQ(h.scene().objects().size(), 1u);
  h.frame();
  EXPECT_EQ(h.scene().name(), "Other");
  EXPECT_TRUE(h.scene().objects().empty());
  EXPECT_EQ(journal, std::vector<std::string>{"update in Test"});
}

TEST_F(FrameOrder, LoadingAMissingSceneChangesNothing) {
  SceneHarness h([](Scene& s) { s.createObject("Keep"); });
  h.frame();
  EXPECT_FALSE(h.engine.loadScene("Nowhere"));
  // A load takes effect only in the following frame, so one has to run before the scene can be
  // judged unchanged.
  h.frame();
  EXPECT_EQ(h.scene().name(), "Test");
  EXPECT_NE(h.scene().find("Keep"), nullptr);
}

TEST_F(FrameOrder, AnimatorsAdvanceAfterUpdate) {
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Idle", {"a", "b"}, 2.0f, true});
  controller->start = "Idle";
  struct Reader : Behaviour {
    void Update() override {
      // The text is cut, not rounded: 1/60 is written as "0.016667" and becomes "0.016". The
      // object needs an Animator, since the pointer is used unchecked.
      journal.push_back(std::to_string(gameObject().getComponent<Animator>()->normalizedTime()).substr(0, 5));
    }
  };
  SceneHarness h([&](Scene& s) {
    auto& o = s.createObject("A");
    o.addComponent<Animator>(controller);
    o.addComponent<Reader>();
  });
  h.frames(2);
  // The first Update sees time 0; the animator has advanced one frame before the second.
  EXPECT_EQ(journal, (std::vector<std::string>{"0.000", "0.016"}));
}

}  // namespace
}  // namespace orv
