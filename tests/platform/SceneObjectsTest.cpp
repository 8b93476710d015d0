// Scene objects: look-ups, the hierarchy, transforms, safe handles and the deferred destroy.

#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// Checks scene objects through small scenes built in a harness and run for a frame before they are
// questioned. Look-ups are told apart by the numbers that marker components carry. For world poses
// and for activity, a plain walk up the parents serves as the reference that the engine's own
// answer must match after each change. The handle tests take their references while the objects
// live, then destroy the objects or load another scene and expect the references to read as empty.
struct Marker : Component {
  explicit Marker(int v) : value(v) {}
  int value;
};

TEST(SceneObjects, LookUpsFindActiveObjectsFirstInSceneOrder) {
  SceneHarness h([](Scene& s) {
    auto& hidden = s.createObject("Key");
    hidden.setTag("YellowKey");
    // This inactive object comes first and carries no Marker, so a look-up that failed to skip it
    // would return an object whose getComponent<Marker>() is null.
    hidden.setActive(false);
    auto& first = s.createObject("Key");
    first.setTag("YellowKey");
    first.addComponent<Marker>(1);
    auto& second = s.createObject("Key");
    second.setTag("YellowKey");
    second.addComponent<Marker>(2);
    auto& parentOff = s.createObject("Box");
    parentOff.setActive(false);
    // The child's own switch stays on; what hides it from the look-ups is the inactive parent.
    s.createObject("Child", &parentOff).setTag("YellowKey");
  });
  h.frame();
  Scene& s = h.scene();
  ASSERT_NE(s.find("Key"), nullptr);
  EXPECT_EQ(s.find("Key")->getComponent<Marker>()->value, 1);
  EXPECT_EQ(s.findWithTag("YellowKey")->getComponent<Marker>()->value, 1);
  EXPECT_EQ(s.findAllWithTag("YellowKey").size(), 2u);  // the inactive one and the child of an inactive parent are left out
  EXPECT_EQ(s.find("Child"), nullptr);
  EXPECT_EQ(s.find("Nobody"), nullptr);
  EXPECT_EQ(s.objects()[0]->tag(), "YellowKey");
  EXPECT_EQ(s.createObject("Plain").tag(), "Untagged");
}

TEST(SceneObjects, ComponentLookUpsSearchSelfThenParentsOrChildren) {
  SceneHarness h([](Scene& s) {
    auto& root = s.createObject("Root");
    root.addComponent<Marker>(1);
    auto& mid = s.createObject("Mid", &root);
    auto& leafA = s.createObject("LeafA", &mid);
    leafA.addComponent<Marker>(3);
    auto& leafB = s.createObject("LeafB", &mid);
    leafB.addComponent<Marker>(4);
  });
  h.frame();
  GameObject& root = *h.scene().find("Root");
  GameObject& mid = *h.scene().find("Mid");
  EXPECT_EQ(mid.getComponent<Marker>(), nullptr);
  EXPECT_EQ(mid.getComponentInParent<Marker>()->value, 1);
  EXPECT_EQ(mid.getComponentInChildren<Marker>()->value, 3);  // depth first, in child order
  EXPECT_EQ(root.getComponentInChildren<Marker>()->value, 1);  // self first
  EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 3u);
  // By place, in the order of the whole list, past the end none.
  const std::vector<Marker*> all = root.getComponentsInChildren<Marker>();
  // The index counts markers found, not objects visited: from Root, 0 is its own marker, 1 is
  // LeafA's and 2 is LeafB's.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(root.getComponentInChildren<Marker>(i), all[i]) << i;
  EXPECT_EQ(all[2]->value, 4);
  EXPECT_EQ(root.getComponentInChildren<Marker>(3), nullptr);
  // Mid has no marker of its own and takes up no place in the count, so index 1 is already LeafB.
  EXPECT_EQ(mid.getComponentInChildren<Marker>(1)->value, 4);
  EXPECT_EQ(mid.findChild("LeafB")->getComponent<Marker>()->value, 4);
}

// Each look-up is asked once while the answer is still null, then again after a component has
// joined. An answer kept from the first time would show up as a 0 where a marker is expected.
TEST(SceneObjects, ALookUpAnsweredBeforeAComponentJoinsAnswersAnewAfterwards) {
  struct Special : Marker {
    Special() : Marker(9) {}
  };
  struct Case {
    const char* what;
    std::function<void(GameObject& parent, GameObject& child)> add;
    // Zero can stand for none because no marker in these cases has the value 0.
    int parentsFound;  // the Marker value getComponent finds on the parent afterwards, 0 for none
    int childFinds;    // the value getComponentInParent<Marker> finds from the child
  };
  const std::vector<Case> cases{
      {"nothing joins", [](GameObject&, GameObject&) {}, 0, 0},
      {"a marker joins the parent", [](GameObject& p, GameObject&) { p.addComponent<Marker>(1); }, 1, 1},
      {"a marker of a kind derived from it joins", [](GameObject& p, GameObject&) { p.addComponent<Special>(); },
       9, 9},
      {"a marker joins the child", [](GameObject&, GameObject& c) { c.addComponent<Marker>(2); }, 0, 2},
      {"a second marker joins behind the first",
       [](GameObject& p, GameObject&) {
         p.addComponent<Marker>(1);
         // Asked between the two joins, so that the first marker has already been the answer when
         // the second arrives. The result must stay 1 and not become 5.
         p.getComponent<Marker>();
         p.addComponent<Marker>(5);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parent is created first, as the argument of the child's creation. Only the child gets a
    // body, so the look-ups for Rigidbody2D at the end show that a joining Marker leaves the
    // answers for another type alone.
    SceneHarness h([](Scene& s) { s.createObject("Child", &s.createObject("Parent")).addComponent<Rigidbody2D>(); });
    h.frame();
    GameObject& parent = *h.scene().find("Parent");
    GameObject& child = *h.scene().find("Child");
    ASSERT_EQ(parent.getComponent<Marker>(), nullptr);
    ASSERT_EQ(child.getComponentInParent<Marker>(), nullptr);
    ASSERT_NE(child.getComponent<Rigidbody2D>(), nullptr);
    c.add(parent, child);
    const Marker* onParent = parent.getComponent<Marker>();
    const Marker* fromChild = child.getComponentInParent<Marker>();
    EXPECT_EQ(onParent ? onParent->value : 0, c.parentsFound);
    EXPECT_EQ(fromChild ? fromChild->value : 0, c.childFinds);
    EXPECT_NE(child.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(parent.getComponent<Rigidbody2D>(), nullptr);
  }
}

TEST(SceneObjects, ChildPositionsFollowTheirParents) {
  SceneHarness h([](Scene& s) {
    auto& root = s.createObject("Root");
    root.setPosition({2, 3, 0});
    auto& child = s.createObject("Child", &root);
    child.setLocalPosition({1, 0, 0});
  });
  h.frame();
  GameObject& root = *h.scene().find("Root");
  GameObject& child = *h.scene().find("Child");
  EXPECT_EQ(child.position(), (Vec3{3, 3, 0}));
  // A quarter turn takes the child's offset (1, 0) to (0, 1), so its world position goes from (3,
  // 3) to (2, 4).
  root.setLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(child.position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.position().y, 4.0f, 1e-5f);
  // setPosition takes world coordinates even below a turned parent. From a root at (2, 3) turned
  // by 90 degrees, the world origin corresponds to the local position (-3, 2).
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(child.position().y, 0.0f, 1e-5f);
}

/// The object of that name, active or not.
GameObject& named(Scene& s, const std::string& name) {
  // Scene::find passes over inactive objects, but the cases below must reach them to switch them
  // on again. With duplicate names the first in scene order wins.
  for (const auto& o : s.objects())
    if (o->name() == name) return *o;
  // A misspelt name ends the test with this message instead of handing out a reference to nothing.
  throw std::runtime_error("no object " + name);
}

// The world pose worked out from the local poses up the chain, asked of each parent anew.
Pose2D poseByItsParents(const GameObject& o) {
  // Euler angles are in degrees and the pose angle is in radians, hence the factor. Only the z
  // rotation and the x and y of position and scale enter the 2D pose.
  const Vec3 p = o.localPosition();
  const Pose2D local{{p.x, p.y}, o.localEulerAngles().z * (std::numbers::pi_v<float> / 180.0f),
                     {o.localScale().x, o.localScale().y}};
  // The parent's pose must be on the left, since the local pose is expressed in the parent's
  // space. An object without a parent ends the recursion: its local pose is its world pose.
  return o.parent() ? poseByItsParents(*o.parent()).compose(local) : local;
}

// Every case gets a fresh scene, so the changes do not build on each other. Whether setParent
// keeps the world or the local pose is left open here; the test demands that the world pose agrees
// with the local poses up the chain.
TEST(SceneObjects, WorldPosesFollowEveryChangeAboveThem) {
  struct Case {
    const char* what;
    std::function<void(Scene&, SceneHarness&)> change;
  };
  const std::vector<Case> cases{
      {"the root moved", [](Scene& s, SceneHarness&) { named(s, "Root").setLocalPosition({4, -1, 0}); }},
      {"the root turned", [](Scene& s, SceneHarness&) { named(s, "Root").setLocalEulerAngles({0, 0, 30}); }},
      {"the root scaled", [](Scene& s, SceneHarness&) { named(s, "Root").setLocalScale({2, -1, 1}); }},
      {"the middle moved in the world", [](Scene& s, SceneHarness&) { named(s, "Mid").setPosition({-3, 2, 0}); }},
      {"the middle moved out of the root",
       [](Scene& s, SceneHarness&) {
         named(s, "Root").setLocalEulerAngles({0, 0, 45});
         named(s, "Mid").setParent(nullptr);
         // Mid no longer belongs to Root at this point, so this move must not carry it or Leaf
         // along.
         named(s, "Root").setLocalPosition({9, 9, 0});
       }},
      {"the leaf moved under another root",
       [](Scene& s, SceneHarness&) {
         named(s, "Leaf").setParent(&named(s, "Other"));
         named(s, "Other").setLocalEulerAngles({0, 0, -60});
       }},
      {"the root falling with its body", [](Scene&, SceneHarness& h) { h.frames(20); }},
      {"the leaf moved under a turned root",
       [](Scene& s, SceneHarness&) {
         named(s, "Other").setLocalEulerAngles({0, 0, 37});
         named(s, "Leaf").setParent(&named(s, "Other"));
       }},
      {"the top moved, three above the leaf", [](Scene& s, SceneHarness&) { named(s, "Top").setLocalPosition({1, 2, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneHarness h([](Scene& s) {
      auto& top = s.createObject("Top");
      auto& root = s.createObject("Root", &top);
      root.setLocalPosition({1, 2, 0});
      // The body is not kinematic, so in the falling case physics moves Root, without any setter
      // called by the test, and the objects below must follow.
      root.addComponent<Rigidbody2D>(RigidbodyDef{.mass = 1.0f});
      root.addComponent<BoxCollider2D>();
      auto& mid = s.createObject("Mid", &root);
      mid.setLocalPosition({0.5f, 0, 0});
      mid.setLocalEulerAngles({0, 0, 90});
      s.createObject("Leaf", &mid).setLocalPosition({0, 1, 0});
      s.createObject("Other").setLocalPosition({-5, 0, 0});
    });
    h.frame();
    // Without this pass a pose asked for the first time after the change would be right by itself,
    // and a stale one could go unnoticed.
    for (const auto& o : h.scene().objects()) o->worldPose();  // every pose known before the change
    c.change(h.scene(), h);
    for (const auto& o : h.scene().objects()) {
      const Pose2D kept = o->worldPose();
      const Pose2D walked = poseByItsParents(*o);
      // The comparison is exact, without a tolerance, so the engine must arrive at the same floats
      // as the walk. A change to the order of its arithmetic can fail here even if the pose is
      // nearly the same.
      EXPECT_EQ(kept.position, walked.position) << o->name();
      EXPECT_EQ(kept.angle, walked.angle) << o->name();
      EXPECT_EQ(kept.scale, walked.scale) << o->name();
    }
  }
}

TEST(SceneObjects, DestroyIsDeferredAndHandlesReadAsGoneAfterwards) {
  struct Destroyer : Behaviour {
    Ref<GameObject> target;
    bool armed = false;
    bool foundAfterDestroy = false;
    void Update() override {
      // The handle is read anew on every update. Once the target is gone, get() gives null and the
      // later frame does nothing.
      if (GameObject* t = target.get(); t && armed) {
        scene().destroy(*t);
        scene().destroy(*t);  // twice is harmless
        // Still true within the same Update, because destroy only marks the object and the removal
        // comes later.
        foundAfterDestroy = scene().find("Target") != nullptr;
      }
    }
  };
  // A raw pointer is enough, since D itself is never destroyed while the test uses it.
  Destroyer* destroyer = nullptr;
  SceneHarness h([&](Scene& s) {
    auto& target = s.createObject("Target");
    target.addComponent<Marker>(7);
    s.createObject("Child", &target).addComponent<Marker>(8);
    destroyer = &s.createObject("D").addComponent<Destroyer>();
    destroyer->target = target.ref();
  });
  h.frame();
  Ref<Marker> childMarker = refOf(h.scene().find("Child")->getComponent<Marker>());
  // Armed only after the first frame, so that the handle to the child's marker is taken while the
  // child is alive.
  destroyer->armed = true;
  h.frame();
  EXPECT_TRUE(destroyer->foundAfterDestroy);
  EXPECT_FALSE(destroyer->target);
  EXPECT_FALSE(childMarker);  // children go with their parent
  EXPECT_EQ(h.scene().find("Child"), nullptr);
  EXPECT_EQ(h.scene().objects().size(), 1u);
  h.frame();  // a handle to a destroyed object is a no-op, never a crash
}

// Active in the hierarchy as the object's and its parents' switches say, asked of each of them.
bool activeByItsParents(const GameObject& o) {
  // Starts at the object itself, so its own switch counts as well as those of its parents. One
  // switch that is off anywhere on the way settles the answer.
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Counts the changes of its object's activity it is told of; whenever it is told of one, or of its
// destroy, every object of the scene must already answer as its parents say.
struct ActiveWatcher : Component {
  int told = 0;
  std::vector<std::string>* wrong = nullptr;
  void onActiveChanged() override {
    ++told;
    check("while telling of a change");
  }
  void onDestroy() override { check("during the destroy"); }
  // Looks at the whole scene and not just at its own object, so it catches a change that is only
  // half carried through: one object already told while another still gives its old answer.
  void check(const std::string& when) const {
    for (const auto& o : scene().objects())
      if (o->activeInHierarchy() != activeByItsParents(*o)) wrong->push_back(o->name() + " " + when);
  }
};

TEST(SceneObjects, ActiveInHierarchyAnswersAsTheParentsSayThroughEveryChange) {
  // Declared before the harness and so destroyed after it, which keeps the list alive for as long
  // as the watchers point to it.
  std::vector<std::string> wrong;
  const auto watch = [&](GameObject& o) { o.addComponent<ActiveWatcher>().wrong = &wrong; };
  SceneHarness h([&](Scene& s) {
    auto& root = s.createObject("Root");
    auto& child = s.createObject("Child", &root);
    s.createObject("Grandchild", &child);
    s.createObject("Other");
    for (const auto& o : s.objects()) watch(*o);
  });
  h.frame();
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::vector<std::string> active;
  };
  // The cases run in turn on one scene, each starting from what the one before left behind, so
  // their order matters. The expected names are in scene order, which a change of parent does not
  // alter.
  const std::vector<Case> cases{
      {"a child switched off takes its child along", [](Scene& s) { named(s, "Child").setActive(false); },
       {"Root", "Other"}},
      {"the grandchild's own switch off below it", [](Scene& s) { named(s, "Grandchild").setActive(false); },
       {"Root", "Other"}},
      {"the child on again: the grandchild keeps its own switch", [](Scene& s) { named(s, "Child").setActive(true); },
       {"Root", "Child", "Other"}},
      {"the grandchild on", [](Scene& s) { named(s, "Grandchild").setActive(true); },
       {"Root", "Child", "Grandchild", "Other"}},
      {"the root off", [](Scene& s) { named(s, "Root").setActive(false); }, {"Other"}},
      {"an object made inside the inactive root",
       [&](Scene& s) { watch(s.createObject("New", &named(s, "Root"))); },
       {"Other"}},
      {"the child moved out of the inactive root", [](Scene& s) { named(s, "Child").setParent(nullptr); },
       {"Child", "Grandchild", "Other"}},
      {"the child moved under an object switched off",
       [](Scene& s) {
         named(s, "Other").setActive(false);
         named(s, "Child").setParent(&named(s, "Other"));
       },
       {}},
      {"the root on again, with what was made inside it", [](Scene& s) { named(s, "Root").setActive(true); },
       {"Root", "New"}},
      {"switched off itself and moved under the active root",
       [](Scene& s) {
         // Child is already inactive below Other, so neither this switch nor the move changes its
         // answer, and it must not be told of anything.
         named(s, "Child").setActive(false);
         named(s, "Child").setParent(&named(s, "Root"));
       },
       {"Root", "New"}},
      {"switched on under the active root", [](Scene& s) { named(s, "Child").setActive(true); },
       {"Root", "Child", "Grandchild", "New"}},
      {"the child destroyed",
       [](Scene& s) {
         s.destroy(named(s, "Child"));
         // No frame runs between the cases, so the deferred removal is carried out by hand.
         // Grandchild goes along with Child.
         s.destroyPending();
       },
       {"Root", "New"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& s = h.scene();
    // The pointers serve only as keys. A destroyed object may leave its key behind, but it is
    // never dereferenced.
    std::map<const GameObject*, bool> before;
    for (const auto& o : s.objects()) before[o.get()] = o->activeInHierarchy();
    for (const auto& o : s.objects()) o->getComponent<ActiveWatcher>()->told = 0;
    c.change(s);
    std::vector<std::string> active;
    for (const auto& o : s.objects()) {
      EXPECT_EQ(o->activeInHierarchy(), activeByItsParents(*o)) << o->name();
      if (o->activeInHierarchy()) active.push_back(o->name());
      // Told once exactly when its answer changed.
      const auto was = before.find(o.get());
      // An object made during the case has no earlier answer and expects 0. Switching off
      // Grandchild below an inactive Child also expects 0, since its answer was false before and
      // stays false; switching off Root while Child is active expects 1 for both of them.
      const int expected = was != before.end() && was->second != o->activeInHierarchy() ? 1 : 0;
      EXPECT_EQ(o->getComponent<ActiveWatcher>()->told, expected) << o->name();
    }
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    // Emptied so that a fault found in one case is not reported again in the next.
    wrong.clear();
  }
}

TEST(SceneObjects, HandlesOfAnUnloadedSceneReadAsGone) {
  SceneHarness h([](Scene& s) { s.createObject("Thing").addComponent<Marker>(1); });
  h.frame();
  // Both kinds of handle, to an object and to a component, are taken before the load and outlive
  // the scene they point into. They are read only after a further frame has run.
  Ref<GameObject> thing = h.scene().find("Thing")->ref();
  Ref<Marker> marker = refOf(h.scene().find("Thing")->getComponent<Marker>());
  h.engine.loadScene("Other");
  h.frame();
  EXPECT_FALSE(thing);
  EXPECT_FALSE(marker);
}

}  // namespace
}  // namespace orv
