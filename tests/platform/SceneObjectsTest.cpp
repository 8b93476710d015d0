// Scene objects: look-ups, the hierarchy, transforms, safe handles and the deferred destroy.

#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

struct Marker : Component {
  explicit Marker(int v) : value(v) {}
  int value;
};

TEST(SceneObjects, LookUpsFindActiveObjectsFirstInSceneOrder) {
  SceneHarness h([](Scene& s) {
    auto& hidden = s.createObject("Key");
    hidden.setTag("YellowKey");
    hidden.setActive(false);
    auto& first = s.createObject("Key");
    first.setTag("YellowKey");
    first.addComponent<Marker>(1);
    auto& second = s.createObject("Key");
    second.setTag("YellowKey");
    second.addComponent<Marker>(2);
    auto& parentOff = s.createObject("Box");
    parentOff.setActive(false);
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
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(root.getComponentInChildren<Marker>(i), all[i]) << i;
  EXPECT_EQ(all[2]->value, 4);
  EXPECT_EQ(root.getComponentInChildren<Marker>(3), nullptr);
  EXPECT_EQ(mid.getComponentInChildren<Marker>(1)->value, 4);
  EXPECT_EQ(mid.findChild("LeafB")->getComponent<Marker>()->value, 4);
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
  root.setLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(child.position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.position().y, 4.0f, 1e-5f);
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(child.position().y, 0.0f, 1e-5f);
}

TEST(SceneObjects, DestroyIsDeferredAndHandlesReadAsGoneAfterwards) {
  struct Destroyer : Behaviour {
    Ref<GameObject> target;
    bool armed = false;
    bool foundAfterDestroy = false;
    void Update() override {
      if (GameObject* t = target.get(); t && armed) {
        scene().destroy(*t);
        scene().destroy(*t);  // twice is harmless
        foundAfterDestroy = scene().find("Target") != nullptr;
      }
    }
  };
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
  destroyer->armed = true;
  h.frame();
  EXPECT_TRUE(destroyer->foundAfterDestroy);
  EXPECT_FALSE(destroyer->target);
  EXPECT_FALSE(childMarker);  // children go with their parent
  EXPECT_EQ(h.scene().find("Child"), nullptr);
  EXPECT_EQ(h.scene().objects().size(), 1u);
  h.frame();  // a handle to a destroyed object is a no-op, never a crash
}

TEST(SceneObjects, HandlesOfAnUnloadedSceneReadAsGone) {
  SceneHarness h([](Scene& s) { s.createObject("Thing").addComponent<Marker>(1); });
  h.frame();
  Ref<GameObject> thing = h.scene().find("Thing")->ref();
  Ref<Marker> marker = refOf(h.scene().find("Thing")->getComponent<Marker>());
  h.engine.loadScene("Other");
  h.frame();
  EXPECT_FALSE(thing);
  EXPECT_FALSE(marker);
}

}  // namespace
}  // namespace orv
