// The trigger pass: enter, stay and exit for every pair of body types, and exits when a collider is
// disabled, deactivated or destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

struct Listener : Behaviour {
  std::vector<std::string> calls;
  /// Where the calls go: `calls`, or a log outside that outlives the listener.
  std::vector<std::string>* log = &calls;
  void OnTriggerEnter2D(BoxCollider2D& o) override { log->push_back("enter " + o.gameObject().name()); }
  void OnTriggerStay2D(BoxCollider2D& o) override {
    if (log->empty() || log->back() != "stay " + o.gameObject().name()) log->push_back("stay " + o.gameObject().name());
  }
  void OnTriggerExit2D(BoxCollider2D& o) override { log->push_back("exit " + o.gameObject().name()); }
};

enum class Kind { Static, Kinematic, Dynamic, SleepingDynamic };

const char* nameOf(Kind k) {
  constexpr const char* kNames[] = {"Static", "Kinematic", "Dynamic", "SleepingDynamic"};
  return kNames[static_cast<int>(k)];
}

GameObject& make(Scene& s, const char* name, Kind kind, bool trigger, Vec3 at) {
  auto& o = s.createObject(name);
  o.setPosition(at);
  if (kind != Kind::Static)
    o.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = kind == Kind::Kinematic, .gravityScale = 0.0f});
  o.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = trigger});
  return o;
}

struct PairCase {
  Kind trigger;
  Kind other;
  bool otherIsTrigger;
  bool reported;
};

std::string nameOf(const PairCase& c) {
  return std::string(nameOf(c.trigger)) + "TriggerAnd" + nameOf(c.other) + (c.otherIsTrigger ? "Trigger" : "Solid");
}

void PrintTo(const PairCase& c, std::ostream* os) { *os << nameOf(c); }

class TriggerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairs, EnterStayExit) {
  const PairCase c = GetParam();
  Listener* listener = nullptr;
  SceneHarness h([&](Scene& s) {
    listener = &make(s, "Zone", c.trigger, true, {0, 0, 0}).addComponent<Listener>();
    make(s, "Visitor", c.other, c.otherIsTrigger, {5, 0, 0});
  });
  h.frames(120);  // let dynamic bodies fall asleep
  GameObject& visitor = *h.scene().find("Visitor");
  visitor.setPosition({0.5f, 0, 0});
  h.frames(6);
  visitor.setPosition({5, 0, 0});
  h.frames(6);
  if (c.reported)
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"enter Visitor", "stay Visitor", "exit Visitor"}));
  else
    EXPECT_TRUE(listener->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryBodyType, TriggerPairs,
    ::testing::Values(PairCase{Kind::Static, Kind::Static, false, false},  // two static colliders never meet
                      PairCase{Kind::Static, Kind::Kinematic, false, true}, PairCase{Kind::Static, Kind::Dynamic, false, true},
                      PairCase{Kind::Static, Kind::SleepingDynamic, false, true},
                      PairCase{Kind::Kinematic, Kind::Static, false, true}, PairCase{Kind::Kinematic, Kind::Kinematic, false, true},
                      PairCase{Kind::Kinematic, Kind::Dynamic, true, true}, PairCase{Kind::Dynamic, Kind::Static, false, true},
                      PairCase{Kind::Dynamic, Kind::Kinematic, true, true}, PairCase{Kind::Static, Kind::Kinematic, true, true},
                      PairCase{Kind::SleepingDynamic, Kind::Static, true, true}),
    [](const auto& info) { return nameOf(info.param); });

TEST(Triggers, BothTriggersOfAPairAreTold) {
  Listener* a = nullptr;
  Listener* b = nullptr;
  SceneHarness h([&](Scene& s) {
    a = &make(s, "A", Kind::Kinematic, true, {0, 0, 0}).addComponent<Listener>();
    b = &make(s, "B", Kind::Static, true, {0.5f, 0, 0}).addComponent<Listener>();
  });
  h.frames(3);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"enter B", "stay B"}));
  EXPECT_EQ(b->calls, (std::vector<std::string>{"enter A", "stay A"}));
}

// Every behaviour of the trigger's object hears, in the order they joined it, and only behaviours:
// other components between them are passed over. One given to the object while the others are told
// hears from the next step on.
TEST(Triggers, EveryBehaviourOfTheTriggersObjectIsToldInTheOrderTheyJoined) {
  struct Giver : Behaviour {
    std::vector<std::string>* log = nullptr;
    Listener* given = nullptr;
    void OnTriggerEnter2D(BoxCollider2D& o) override {
      log->push_back("giver enter " + o.gameObject().name());
      given = &gameObject().addComponent<Listener>();
      given->log = log;
    }
    void OnTriggerStay2D(BoxCollider2D& o) override {
      if (log->back() != "giver stay " + o.gameObject().name()) log->push_back("giver stay " + o.gameObject().name());
    }
  };
  std::vector<std::string> log;
  Giver* giver = nullptr;
  SceneHarness h([&](Scene& s) {
    GameObject& a = make(s, "A", Kind::Kinematic, true, {0, 0, 0});
    a.addComponent<Listener>().log = &log;
    a.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.1f, 0.1f}, .offset = {5, 5}});
    giver = &a.addComponent<Giver>();
    giver->log = &log;
    make(s, "B", Kind::Static, false, {0.5f, 0, 0});
  });
  h.frames(1);  // the room is built
  ASSERT_NE(giver, nullptr);
  for (int frame = 0; frame < 6 && !giver->given; ++frame) h.frames(1);
  ASSERT_NE(giver->given, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "giver enter B"}));
  for (int frame = 0; frame < 6 && log.size() == 2; ++frame) h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "giver enter B", "stay B", "giver stay B", "stay B"}));
}

TEST(Triggers, CollidersOfOneBodyDoNotTriggerEachOther) {
  Listener* listener = nullptr;
  SceneHarness h([&](Scene& s) {
    auto& root = s.createObject("Root");
    root.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0.0f});
    root.addComponent<BoxCollider2D>();
    auto& sensor = s.createObject("Sensor", &root);
    sensor.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
    listener = &sensor.addComponent<Listener>();
  });
  h.frames(5);
  EXPECT_TRUE(listener->calls.empty());
}

enum class Ending { Disable, Deactivate, DeactivateParent, Destroy };

void PrintTo(Ending e, std::ostream* os) {
  constexpr const char* kNames[] = {"Disable", "Deactivate", "DeactivateParent", "Destroy"};
  *os << kNames[static_cast<int>(e)];
}

class TriggerEndings : public ::testing::TestWithParam<std::pair<Ending, bool>> {};

// Ending the visitor's part (second = false) or the trigger's own (second = true) ends the overlap.
TEST_P(TriggerEndings, AnEndedColliderGivesAnExit) {
  const auto [ending, endTrigger] = GetParam();
  // The zone's listener goes with the zone when it is destroyed: its calls are kept out here.
  std::vector<std::string> calls;
  SceneHarness h([&](Scene& s) {
    make(s, "Zone", Kind::Static, true, {0, 0, 0}).addComponent<Listener>().log = &calls;
    auto& holder = s.createObject("Holder");
    make(s, "Visitor", Kind::Kinematic, false, {0.5f, 0, 0}).setParent(&holder);
  });
  h.frames(3);
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.front(), "enter Visitor");
  GameObject& visitor = *h.scene().find("Visitor");
  GameObject& target = endTrigger ? *h.scene().find("Zone") : visitor;
  switch (ending) {
    case Ending::Disable: target.getComponent<BoxCollider2D>()->setEnabled(false); break;
    case Ending::Deactivate: target.setActive(false); break;
    case Ending::DeactivateParent: h.scene().find("Holder")->setActive(false); break;
    case Ending::Destroy: h.scene().destroy(target); break;
  }
  h.frames(3);
  // A destroyed trigger has nobody left to tell; every other ending is an exit.
  EXPECT_EQ(calls.back(), endTrigger && ending == Ending::Destroy ? "stay Visitor" : "exit Visitor");
  const auto exits = std::count(calls.begin(), calls.end(), "exit Visitor");
  EXPECT_LE(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, TriggerEndings,
                         ::testing::Values(std::pair{Ending::Disable, false}, std::pair{Ending::Deactivate, false},
                                           std::pair{Ending::DeactivateParent, false}, std::pair{Ending::Destroy, false},
                                           std::pair{Ending::Disable, true}, std::pair{Ending::Deactivate, true},
                                           std::pair{Ending::Destroy, true}),
                         [](const auto& info) {
                           return ::testing::PrintToString(info.param.first) +
                                  (info.param.second ? "TheTrigger" : "TheVisitor");
                         });

TEST(Triggers, AnUnloadedSceneTellsNobody) {
  static int exits = 0;
  struct Counting : Behaviour {
    void OnTriggerExit2D(BoxCollider2D&) override { ++exits; }
  };
  SceneHarness h([](Scene& s) {
    make(s, "Zone", Kind::Static, true, {0, 0, 0}).addComponent<Counting>();
    make(s, "Visitor", Kind::Kinematic, false, {0.5f, 0, 0});
  });
  h.frames(3);
  h.engine.loadScene("Other");
  h.frame();
  EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// What one trigger was told of each other collider, repeats left out.
struct Story : Behaviour {
  std::map<std::string, std::vector<std::string>> of;
  void tell(const BoxCollider2D& o, const char* what) {
    auto& told = of[o.gameObject().name()];
    if (told.empty() || told.back() != what) told.push_back(what);
  }
  void OnTriggerEnter2D(BoxCollider2D& o) override { tell(o, "enter"); }
  void OnTriggerStay2D(BoxCollider2D& o) override { tell(o, "stay"); }
  void OnTriggerExit2D(BoxCollider2D& o) override { tell(o, "exit"); }
};

// A trigger on a body that has fallen asleep, beside a neighbour that stays still too: the pair is
// kept while neither changes, and what moves near it or what changes on it is still seen.
TEST(Triggers, ATriggerOnASleepingBodySeesWhatMovesAndWhatChanges) {
  for (const Kind neighbour : {Kind::Static, Kind::SleepingDynamic}) {
    SCOPED_TRACE(nameOf(neighbour));
    Story* story = nullptr;
    SceneHarness h([&](Scene& s) {
      story = &make(s, "Zone", Kind::SleepingDynamic, true, {0, 0, 0}).addComponent<Story>();
      make(s, "Post", neighbour, false, {0, 0.8f, 0});  // over the zone's top
      make(s, "Ball", Kind::Dynamic, false, {-5, -0.3f, 0});  // to pass under the post
    });
    h.frames(120);
    const Rigidbody2D& zone = *h.scene().find("Zone")->getComponent<Rigidbody2D>();
    ASSERT_FALSE(zone.isAwake());
    // A body rolling through: sensors wake nobody, so the zone sleeps on all the while.
    h.scene().find("Ball")->getComponent<Rigidbody2D>()->setVelocity({6, 0});
    h.frames(120);
    EXPECT_FALSE(zone.isAwake());
    EXPECT_EQ(story->of["Ball"], (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(story->of["Post"], (std::vector<std::string>{"enter", "stay"}));
    // Its trigger shrunk away from the post, which wakes no body either.
    h.scene().find("Zone")->getComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
    h.frames(3);
    EXPECT_FALSE(zone.isAwake());
    EXPECT_EQ(story->of["Post"], (std::vector<std::string>{"enter", "stay", "exit"}));
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Every call a trigger gets, each physics step marked, repeats kept.
struct StepLog : Behaviour {
  std::vector<std::string> calls;
  void FixedUpdate() override { calls.push_back("step"); }
  void OnTriggerEnter2D(BoxCollider2D& o) override { calls.push_back("enter " + o.gameObject().name()); }
  void OnTriggerStay2D(BoxCollider2D& o) override { calls.push_back("stay " + o.gameObject().name()); }
  void OnTriggerExit2D(BoxCollider2D& o) override { calls.push_back("exit " + o.gameObject().name()); }

  /// The calls of each step since the last look, as one line a step.
  std::vector<std::string> steps() {
    std::vector<std::string> lines;
    for (const std::string& c : calls) {
      if (c == "step") {
        lines.emplace_back();
      } else if (!lines.empty()) {
        lines.back() += (lines.back().empty() ? "" : ", ") + c;
      }
    }
    calls.clear();
    return lines;
  }
};

// A room come to rest still tells its triggers of every overlap, every step, as a stay; a body that
// wakes and leaves, and a body moved out and back, are told as they happen.
TEST(Triggers, ARoomAtRestTellsEveryStayEveryStepUntilABodyWakesOrChanges) {
  StepLog* log = nullptr;
  SceneHarness h([&](Scene& s) {
    auto& floor = s.createObject("Floor");
    floor.setPosition({0, -1, 0});
    floor.addComponent<BoxCollider2D>(BoxColliderDef{.size = {20, 1}});
    auto& zone = s.createObject("Zone");
    zone.setPosition({0, 0.5f, 0});
    zone.addComponent<BoxCollider2D>(BoxColliderDef{.size = {4, 2}, .isTrigger = true});
    log = &zone.addComponent<StepLog>();
    for (const float x : {-1.0f, 1.0f}) {
      auto& rock = s.createObject(x < 0 ? "A" : "B");
      rock.setPosition({x, 0, 0});
      rock.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation});
      rock.addComponent<BoxCollider2D>();
    }
  });
  h.frames(120);
  Rigidbody2D& a = *h.scene().find("A")->getComponent<Rigidbody2D>();
  Rigidbody2D& b = *h.scene().find("B")->getComponent<Rigidbody2D>();
  ASSERT_FALSE(a.isAwake());
  ASSERT_FALSE(b.isAwake());
  log->steps();
  h.frames(12);
  const std::vector<std::string> atRest = log->steps();
  ASSERT_EQ(atRest.size(), 10u);
  for (const std::string& step : atRest) EXPECT_EQ(step, "stay A, stay B");

  // A wakes and slides out of the zone; B sleeps on and is still told of.
  a.setVelocity({-20, 0});
  h.frames(30);
  std::vector<std::string> steps = log->steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "stay A, stay B");
  // Stays are told before exits within a step.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "stay B, exit A"), 1);
  EXPECT_EQ(steps.back(), "stay B");
  h.frames(120);  // A comes to rest again outside
  log->steps();
  h.frames(6);
  for (const std::string& step : log->steps()) EXPECT_EQ(step, "stay B");

  // B moved out of the zone and back, by hand.
  h.scene().find("B")->setPosition({5, 0, 0});
  h.frames(2);
  steps = log->steps();
  EXPECT_EQ(steps.front(), "exit B");
  h.scene().find("B")->setPosition({1, 0, 0});
  h.frames(3);
  steps = log->steps();
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps.front(), "enter B");
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], "stay B");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A room at rest keeps the pairs among its still bodies while none of them changes; every change
// must still be told as it happens. The zone is a trigger on a kinematic body (still); rock A
// sleeps on the floor half inside it and post P is a static box inside it.
struct RestingRoom {
  StepLog* zoneLog = nullptr;
  SceneHarness h{[this](Scene& s) {
    auto& floor = s.createObject("Floor");
    floor.setPosition({0, -1, 0});
    floor.addComponent<BoxCollider2D>(BoxColliderDef{.size = {40, 1}});
    auto& zone = s.createObject("Zone");
    zone.setPosition({0, 1, 0});
    zone.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true, .gravityScale = 0.0f});
    // The zone and the rocks pass through one another when the zone is made solid.
    zone.addComponent<BoxCollider2D>(BoxColliderDef{.size = {4, 2}, .isTrigger = true, .collisionGroup = -1});
    zoneLog = &zone.addComponent<StepLog>();
    rock(s, "A", {-1.5f, 0, 0});
    auto& post = s.createObject("P");
    post.setPosition({1.5f, 1.5f, 0});
    post.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.5f, 0.5f}});
  }};

  static GameObject& rock(Scene& s, const char* name, Vec3 at) {
    auto& r = s.createObject(name);
    r.setPosition(at);
    r.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation});
    r.addComponent<BoxCollider2D>(BoxColliderDef{.collisionGroup = -1});
    return r;
  }
  /// The object of that name, active or not.
  GameObject& find(const char* name) {
    for (const auto& o : h.scene().objects())
      if (o->name() == name) return *o;
    throw std::runtime_error(std::string("no object ") + name);
  }
  Rigidbody2D& body(const char* name) { return *find(name).getComponent<Rigidbody2D>(); }
  BoxCollider2D& collider(const char* name) { return *find(name).getComponent<BoxCollider2D>(); }
};

// The zone's calls of each step since the last look, a run of equal steps told once. Calls made
// between steps (the exits of a collider destroyed at the end of a frame) join the step before.
std::vector<std::string> runsOfSteps(StepLog& log) {
  std::vector<std::string> steps;
  for (const std::string& c : log.calls) {
    if (c == "step" || steps.empty()) steps.emplace_back();
    if (c != "step") steps.back() += (steps.back().empty() ? "" : ", ") + c;
  }
  log.calls.clear();
  std::vector<std::string> runs;
  for (const std::string& step : steps)
    if (runs.empty() || runs.back() != step) runs.push_back(step);
  return runs;
}

struct RestChange {
  const char* name;
  struct Act {
    std::function<void(RestingRoom&)> act;
    int frames;
    std::vector<std::string> calls;  // the zone's calls, step by step, runs of equal steps told once
  };
  std::vector<Act> acts;
};

void PrintTo(const RestChange& c, std::ostream* os) { *os << c.name; }

class ChangesAtRest : public ::testing::TestWithParam<RestChange> {};

TEST_P(ChangesAtRest, AreToldAsTheyHappen) {
  RestingRoom room;
  room.h.frames(120);
  ASSERT_FALSE(room.body("A").isAwake());
  EXPECT_EQ(runsOfSteps(*room.zoneLog).back(), "stay A, stay P");
  for (std::size_t i = 0; i < GetParam().acts.size(); ++i) {
    SCOPED_TRACE("act " + std::to_string(i + 1));
    const RestChange::Act& a = GetParam().acts[i];
    a.act(room);
    room.h.frames(a.frames);
    EXPECT_EQ(runsOfSteps(*room.zoneLog), a.calls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, ChangesAtRest,
    ::testing::Values(
        RestChange{"AStaticBoxMoved",
                   {{[](RestingRoom& r) { r.find("P").setPosition({5, 1.5f, 0}); }, 6, {"stay A, exit P", "stay A"}},
                    {[](RestingRoom& r) { r.find("P").setPosition({1.5f, 1.5f, 0}); }, 6, {"stay A, enter P", "stay A, stay P"}}}},
        RestChange{"TheTriggerMovedFromCode",
                   {{[](RestingRoom& r) { r.find("Zone").setPosition({0, 8, 0}); }, 6, {"exit A, exit P", ""}},
                    {[](RestingRoom& r) { r.find("Zone").setPosition({0, 1, 0}); }, 6, {"enter A, enter P", "stay A, stay P"}}}},
        RestChange{"TheTriggerResized",
                   {{[](RestingRoom& r) { r.collider("Zone").setSize({0.4f, 0.4f}); }, 6, {"exit A, exit P", ""}},
                    {[](RestingRoom& r) { r.collider("Zone").setSize({4, 2}); }, 6, {"enter A, enter P", "stay A, stay P"}}}},
        RestChange{"TheTriggerSwitchedOffAndOn",
                   {{[](RestingRoom& r) { r.collider("Zone").setTrigger(false); }, 6, {"exit A, exit P", ""}},
                    {[](RestingRoom& r) { r.collider("Zone").setTrigger(true); }, 6, {"enter A, enter P", "stay A, stay P"}}}},
        RestChange{"ARockDisabledAndEnabled",
                   {{[](RestingRoom& r) { r.find("A").setActive(false); }, 6, {"stay P, exit A", "stay P"}},
                    {[](RestingRoom& r) { r.find("A").setActive(true); }, 6, {"enter A, stay P", "stay A, stay P"}}}},
        RestChange{"ABoxAddedAndRemoved",
                   {{[](RestingRoom& r) {
                       auto& box = r.h.scene().createObject("C");
                       box.setPosition({0, 1.5f, 0});
                       box.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.5f, 0.5f}});
                     },
                     6, {"stay A, stay P, enter C", "stay A, stay P, stay C"}},
                    {[](RestingRoom& r) { r.collider("C").setEnabled(false); }, 6, {"stay A, stay P, exit C", "stay A, stay P"}},
                    {[](RestingRoom& r) { r.collider("C").setEnabled(true); }, 6, {"stay A, stay P, enter C", "stay A, stay P, stay C"}},
                    // Destroyed at the end of the frame, before the next step.
                    {[](RestingRoom& r) { r.h.scene().destroy(r.find("C")); }, 6, {"exit C", "stay A, stay P"}}}},
        // A rock dropped in falls asleep in the zone and is woken to slide out of it under the post.
        RestChange{"ARockFallingAsleepAndWoken",
                   {{[](RestingRoom& r) { RestingRoom::rock(r.h.scene(), "B", {0.2f, 0.5f, 0}); }, 120,
                     {"stay A, stay P, enter B", "stay A, stay P, stay B"}},
                    {[](RestingRoom& r) { ASSERT_FALSE(r.body("B").isAwake()); }, 6, {"stay A, stay P, stay B"}},
                    {[](RestingRoom& r) { r.body("B").setVelocity({30, 0}); }, 30,
                     {"stay A, stay P, stay B", "stay A, stay P, exit B", "stay A, stay P"}}}},
        // More rocks awake than bodies at rest: the zone finds them through its own contacts.
        RestChange{"MoreRocksAwakeThanAtRest",
                   {{[](RestingRoom& r) {
                       RestingRoom::rock(r.h.scene(), "B", {-0.3f, 0.5f, 0});
                       RestingRoom::rock(r.h.scene(), "C", {0.8f, 0.5f, 0});
                       RestingRoom::rock(r.h.scene(), "D", {-0.3f, 1.8f, 0});
                     },
                     120, {"stay A, stay P, enter B, enter C, enter D", "stay A, stay P, stay B, stay C, stay D"}},
                    {[](RestingRoom& r) { r.body("C").setVelocity({30, 0}); }, 30,
                     {"stay A, stay P, stay B, stay C, stay D", "stay A, stay P, stay B, stay D, exit C",
                      "stay A, stay P, stay B, stay D"}}}},
        // A rock held kinematic in the zone while still awake, given a velocity (kept aside while it
        // is kinematic), then let go with it.
        RestChange{"ARockMadeKinematicAndDynamic",
                   {{[](RestingRoom& r) { RestingRoom::rock(r.h.scene(), "B", {0.2f, 0.5f, 0}); }, 3,
                     {"stay A, stay P, enter B", "stay A, stay P, stay B"}},
                    {[](RestingRoom& r) {
                       ASSERT_TRUE(r.body("B").isAwake());
                       r.body("B").setKinematic(true);
                       r.body("B").setVelocity({30, 0});
                     },
                     60, {"stay A, stay P, stay B"}},
                    {[](RestingRoom& r) { r.body("B").setKinematic(false); }, 30,
                     {"stay A, stay P, stay B", "stay A, stay P, exit B", "stay A, stay P"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
