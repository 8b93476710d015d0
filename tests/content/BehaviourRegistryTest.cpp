/*
 * Checks the registry that turns JSON values into typed behaviour fields and finds behaviours,
 * fields and handlers by name. The first two table-driven groups call the bare conversion, one for
 * accepted values and one for the exact text of each refusal. The rest go through a registry: a
 * behaviour is created on an object in a scene, then its fields are set or its handlers run on
 * that instance. Mistakes in registering a class surface as std::logic_error, while bad names or
 * values given to a registered set surface as std::runtime_error, and the tests keep the two
 * apart.
 */
#include <gtest/gtest.h>

#include "content/BehaviourRegistry.h"
#include "content/TestBehaviours.h"
#include "platform/scene/Engine.h"

namespace orv {
namespace {

using json = nlohmann::json;

// The name becomes part of the test's name, where GoogleTest allows no spaces or punctuation and
// no duplicates within a suite.
struct Conversion {
  const char* name;
  FieldType type;
  json value;
  FieldValue expected;
};

class FieldConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(FieldConversion, GivesTheValue) {
  const Conversion& c = GetParam();
  EXPECT_EQ(fieldValueFromJson(c.type, c.value), c.expected);
}

// Text for a vector is split at commas, and spaces around a number do not matter: " 4 , -1 " gives
// (4, -1). A Vec3 may leave out z, which becomes 0, so "1.5, 2" gives (1.5, 2, 0). A whole JSON
// number is accepted for a float field, but the reverse is refused in the table further down.
INSTANTIATE_TEST_SUITE_P(
    Accepted, FieldConversion,
    ::testing::Values(Conversion{"BoolTrue", FieldType::Bool, true, true},
                      Conversion{"IntNegative", FieldType::Int, -12, -12},
                      Conversion{"IntLargest", FieldType::Int, 2147483647, 2147483647},
                      Conversion{"FloatFromWholeNumber", FieldType::Float, 3, 3.0f},
                      Conversion{"FloatFraction", FieldType::Float, -0.25, -0.25f},
                      Conversion{"EmptyString", FieldType::String, "", std::string()},
                      Conversion{"Vec3FromTiledText", FieldType::Vec3, "-7.5,-3.2,0", Vec3{-7.5f, -3.2f, 0.0f}},
                      Conversion{"Vec3WithoutZ", FieldType::Vec3, "1.5, 2", Vec3{1.5f, 2.0f, 0.0f}},
                      Conversion{"Vec3FromList", FieldType::Vec3, json::array({1, 2, 3}), Vec3{1.0f, 2.0f, 3.0f}},
                      Conversion{"Vec2FromText", FieldType::Vec2, " 4 , -1 ", Vec2{4.0f, -1.0f}},
                      Conversion{"Vec2FromList", FieldType::Vec2, json::array({0.5, 2}), Vec2{0.5f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is the whole text of the error and starts at "expects", because the bare conversion
// does not know which field it serves. Setting through the registry puts the behaviour and field
// in front, as in "Gate.Flag expects a bool".
struct Refusal {
  const char* name;
  FieldType type;
  json value;
  const char* message;
};

class FieldRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(FieldRefusal, SaysWhatWasExpectedAndWhatCame) {
  const Refusal& r = GetParam();
  try {
    fieldValueFromJson(r.type, r.value);
    // Reached only if nothing was thrown. An exception of another type passes the handler below,
    // and GoogleTest reports it as a failure.
    FAIL() << "accepted " << r.value.dump();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), r.message);
  }
}

// Nothing is coerced: 1 is no bool, "3" is no int and 2.5 is not rounded. The LL value is 2^32,
// whose low 32 bits are all zero, so plain narrowing would quietly store 0. An empty part, as in
// "1,,3", refuses the whole vector and is not read as 0.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, FieldRefusal,
    ::testing::Values(
        // Tiled writes an untyped property as a string: the designer must pick the type.
        Refusal{"BoolFromText", FieldType::Bool, "true", "expects a bool (true or false), got the string \"true\""},
        Refusal{"BoolFromNumber", FieldType::Bool, 1, "expects a bool (true or false), got the int 1"},
        Refusal{"IntFromFraction", FieldType::Int, 2.5, "expects an int, got the number 2.5"},
        Refusal{"IntOutOfRange", FieldType::Int, 4294967296LL, "expects an int, got 4294967296, which is out of range"},
        Refusal{"IntFromText", FieldType::Int, "3", "expects an int, got the string \"3\""},
        Refusal{"FloatFromText", FieldType::Float, "2.5", "expects a number, got the string \"2.5\""},
        Refusal{"StringFromNumber", FieldType::String, 12, "expects a string, got the int 12"},
        Refusal{"Vec3OneNumber", FieldType::Vec3, "4",
                "expects a Vec3 written \"x,y,z\", \"x,y\" or [x, y, z], got the string \"4\""},
        Refusal{"Vec3FourNumbers", FieldType::Vec3, "1,2,3,4",
                "expects a Vec3 written \"x,y,z\", \"x,y\" or [x, y, z], got the string \"1,2,3,4\""},
        Refusal{"Vec3Garbage", FieldType::Vec3, "1,two,3",
                "expects a Vec3 written \"x,y,z\", \"x,y\" or [x, y, z], got the string \"1,two,3\""},
        Refusal{"Vec3EmptyPart", FieldType::Vec3, "1,,3",
                "expects a Vec3 written \"x,y,z\", \"x,y\" or [x, y, z], got the string \"1,,3\""},
        Refusal{"Vec2ThreeNumbers", FieldType::Vec2, json::array({1, 2, 3}),
                "expects a Vec2 written \"x,y\" or [x, y], got a list [1,2,3]"},
        Refusal{"Vec2FromBool", FieldType::Vec2, false,
                "expects a Vec2 written \"x,y\" or [x, y], got the bool false"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine is declared before the scene because the scene is built on it and must be destroyed
// first. GoogleTest makes a new fixture for each test, so behaviours added in one test are unknown
// in the next.
class Registry : public ::testing::Test {
 protected:
  Engine engine;
  Scene scene{engine, "registry"};
  BehaviourRegistry registry = test::testRegistry();
};

TEST_F(Registry, CreatesTheRegisteredClassAndSetsEveryFieldType) {
  GameObject& o = scene.createObject("o");
  // The new behaviour comes back as its base class. Casting to a pointer gives null for a wrong
  // class, and the assertion then stops the test before the pointer is used.
  Behaviour& b = registry.create("Probe", o);
  auto* probe = dynamic_cast<test::Probe*>(&b);
  ASSERT_NE(probe, nullptr);
  registry.setField(b, "Flag", true);
  registry.setField(b, "Count", 9);
  registry.setField(b, "Speed", 0.5);
  registry.setField(b, "Text", "hi");
  registry.setField(b, "Where", "1,2,3");
  registry.setField(b, "Size", json::array({4, 5}));
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Count, 9);
  EXPECT_EQ(probe->Speed, 0.5f);
  EXPECT_EQ(probe->Text, "hi");
  EXPECT_EQ(probe->Where, (Vec3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(probe->Size, (Vec2{4.0f, 5.0f}));
  EXPECT_EQ(registry.kindOf(b)->name(), "Probe");
}

TEST_F(Registry, ReadsFieldsBack) {
  GameObject& o = scene.createObject("o");
  Behaviour& b = registry.create("Gate", o);
  registry.setField(b, "RoomToLoad", "001");
  const BehaviourKind& gate = registry.kind("Gate");
  EXPECT_EQ(gate.requireField("RoomToLoad").get(b), FieldValue(std::string("001")));
  // Flag was never set here, so this reads the value a new Gate starts with.
  EXPECT_EQ(gate.requireField("Flag").get(b), FieldValue(true));
}

struct RegistryError {
  const char* name;
  const char* behaviour;
  const char* field;
  json value;
  const char* message;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegistryErrors : public Registry, public ::testing::WithParamInterface<RegistryError> {};

TEST_P(RegistryErrors, NameTheBehaviourAndTheField) {
  const RegistryError& c = GetParam();
  GameObject& o = scene.createObject("o");
  try {
    // An unknown behaviour throws here, so that case's field and value are never used. The other
    // cases pass this line and fail in setField.
    Behaviour& b = registry.create(c.behaviour, o);
    registry.setField(b, c.field, c.value);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// The registry offers only the fields that were registered: toggles is a public member of Lamp,
// yet it is refused and Flag is the only one listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryErrors,
    ::testing::Values(RegistryError{"UnknownBehaviour", "Probbe", "Flag", true, "unknown behaviour \"Probbe\""},
                      RegistryError{"UnknownField", "Gate", "RoomToLod", "x",
                                    "Gate has no public field \"RoomToLod\" (its fields: RoomToLoad, Flag)"},
                      RegistryError{"WrongType", "Gate", "Flag", "no",
                                    "Gate.Flag expects a bool (true or false), got the string \"no\""},
                      RegistryError{"NoFieldsAtAll", "Lamp", "toggles", 1,
                                    "Lamp has no public field \"toggles\" (its fields: Flag)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both halves of a registration must be unique: first a known class comes under a new name, then a
// new class under a known name. Field names must be unique within one behaviour too.
TEST_F(Registry, RefusesANameOrAClassRegisteredTwice) {
  EXPECT_THROW(registry.add<test::Lamp>("Lamp2"), std::logic_error);
  struct Other : Behaviour {};
  EXPECT_THROW(registry.add<Other>("Probe"), std::logic_error);
  struct Third : Behaviour {
    int a = 0;
  };
  auto third = registry.add<Third>("Third");
  third.field("a", &Third::a);
  EXPECT_THROW(third.field("a", &Third::a), std::logic_error);
}

/// A behaviour that describes itself, as the game's behaviours do.
struct Bell : Behaviour {
  std::string NextRoom = "001";
  int rings = 0;
  int Loudness = 7;
  void Ring() { ++rings; }
  void Hush() { rings = 0; }
  // Adding the class without a name relies on this function to supply it. Fields and handlers keep
  // the order in which they are described, and rings is left out, so the registry does not list
  // it.
  static void describe(BehaviourDescription<Bell>& d) {
    d.name("Bell")
        .field("Loudness", &Bell::Loudness, "how loud")
        .sceneField("NextRoom", &Bell::NextRoom)
        .handler("Ring", &Bell::Ring)
        .handler("Hush", &Bell::Hush);
  }
};

struct Nameless : Behaviour {
  static void describe(BehaviourDescription<Nameless>&) {}
};

TEST_F(Registry, ABehaviourRegistersAsItDescribesItself) {
  registry.add<Bell>();
  const BehaviourKind& bell = registry.kind("Bell");
  ASSERT_EQ(bell.fields().size(), 2u);
  EXPECT_EQ(bell.fields()[0].name, "Loudness");
  EXPECT_EQ(bell.fields()[0].start, FieldValue(7)) << "start values are the constructor's";
  EXPECT_EQ(bell.fields()[0].about, "how loud");
  EXPECT_FALSE(bell.fields()[0].namesScene);
  EXPECT_TRUE(bell.fields()[1].namesScene);
  EXPECT_EQ(bell.fields()[1].start, FieldValue(std::string("001")));
  ASSERT_EQ(bell.handlers().size(), 2u);
  EXPECT_EQ(bell.handlers()[1].name, "Hush");
}

TEST_F(Registry, HandlersRunOnTheirOwnKindOnly) {
  registry.add<Bell>();
  // Added straight to the object, not through the registry, yet its handlers are found, since the
  // kind is looked up from the object's class.
  Bell& bell = scene.createObject("bell").addComponent<Bell>();
  auto& lamp = dynamic_cast<test::Lamp&>(registry.create("Lamp", scene.createObject("lamp")));
  EXPECT_TRUE(registry.invokeHandler(bell, "Ring"));
  EXPECT_TRUE(registry.invokeHandler(bell, "Ring"));
  EXPECT_EQ(bell.rings, 2);
  EXPECT_FALSE(registry.invokeHandler(bell, "Toggle")) << "the lamp's handler is not the bell's";
  EXPECT_FALSE(registry.invokeHandler(bell, "ring")) << "handler names are exact";
  EXPECT_TRUE(registry.invokeHandler(lamp, "Toggle"));
  EXPECT_EQ(lamp.toggles, 1);
  // Asking a kind directly skips that lookup, so the kind itself must check the class before
  // calling a Bell method on a Lamp.
  EXPECT_FALSE(registry.kind("Bell").invoke(lamp, "Ring")) << "a kind runs nothing on another class";
  EXPECT_EQ(bell.rings, 2);
}

TEST_F(Registry, ADescriptionMustNameItsBehaviourAndEachHandlerOnce) {
  EXPECT_THROW(registry.add<Nameless>(), std::logic_error);
  // The refused registration must leave no entry behind under the empty name.
  EXPECT_EQ(registry.find(""), nullptr);
  struct Twice : Behaviour {
    void Go() {}
  };
  auto twice = registry.add<Twice>("Twice");
  twice.handler("Go", &Twice::Go);
  EXPECT_THROW(twice.handler("Go", &Twice::Go), std::logic_error);
}

// For a class the registry does not know, setting a field throws, while running a handler just
// returns false, the same answer as for an unknown handler name.
TEST_F(Registry, AnUnregisteredBehaviourCannotBeSet) {
  struct Stranger : Behaviour {};
  GameObject& o = scene.createObject("stranger");
  Stranger& s = o.addComponent<Stranger>();
  EXPECT_EQ(registry.kindOf(s), nullptr);
  EXPECT_THROW(registry.setField(s, "x", 1), std::runtime_error);
  EXPECT_FALSE(registry.invokeHandler(s, "Toggle"));
}

}  // namespace
}  // namespace orv
