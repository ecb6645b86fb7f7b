#include <gtest/gtest.h>

#include <algorithm>

#include "platform/reflect/event_list.h"
#include "platform/reflect/type_registry.h"
#include "support/headless.h"

namespace wisp {

// A base before Component, so the component part does not start at the object's own address.
struct Labelled {
  virtual ~Labelled() = default;
  int tag[4] = {7, 7, 7, 7};
};

struct Lamp : Labelled, Component {
  int level = 0;
  float warmth = 0.5f;
  bool on = false;
  void SetLevel(int l) { level = std::clamp(l, 0, 10); }
  void TurnOn() { on = true; }
};

WISP_COMPONENT(Lamp, Component) {
  t.Property("level", &Lamp::level, &Lamp::SetLevel);
  t.Property("warmth", &Lamp::warmth);
  t.Method("TurnOn", &Lamp::TurnOn);
}

namespace {

using EntryPointsTest = testing::HeadlessTest;

// An authored call the way the content loader binds it: a component target and an entry point.
EventList CallOn(Component& target, const char* method, Value arg = {}) {
  EventCall call;
  call.onObject = false;
  call.targetComponent = &target;
  call.method = TypeInfoOf<Lamp>()->FindMethod(method);
  call.arg = std::move(arg);
  EventList list;
  list.mutableCalls().push_back(call);
  return list;
}

TEST_F(EntryPointsTest, ACallReachesAComponentWhoseClassHasAnotherBaseFirst) {
  Lamp& lamp = Object::Create("lamp").AddComponent<Lamp>();
  CallOn(lamp, "TurnOn").Invoke();
  CallOn(lamp, "level", Value(4)).Invoke();
  EXPECT_TRUE(lamp.on);
  EXPECT_EQ(lamp.level, 4);
  EXPECT_EQ(std::count(std::begin(lamp.tag), std::end(lamp.tag), 7), 4);  // the other base untouched
}

TEST_F(EntryPointsTest, APropertyIsAFieldAndAnEntryPointOfOneName) {
  const TypeInfo* type = TypeInfoOf<Lamp>();
  ASSERT_NE(type->FindField("level"), nullptr);
  ASSERT_NE(type->FindField("warmth"), nullptr);
  EXPECT_EQ(type->FindField("level")->defaultValue, Json(0));
  ASSERT_NE(type->FindMethod("warmth"), nullptr);
  EXPECT_EQ(type->FindMethod("level")->arg, ArgKind::Int);

  Lamp& lamp = Object::Create("lamp").AddComponent<Lamp>();
  CallOn(lamp, "level", Value(42)).Invoke();  // through the setter, which clamps
  CallOn(lamp, "warmth", Value(0.9f)).Invoke();  // no setter: assigned
  EXPECT_EQ(lamp.level, 10);
  EXPECT_FLOAT_EQ(lamp.warmth, 0.9f);
}

TEST_F(EntryPointsTest, AComponentEntryPointCalledOnAnObjectDoesNothing) {
  Lamp& lamp = Object::Create("lamp").AddComponent<Lamp>();
  TypeInfoOf<Lamp>()->FindMethod("TurnOn")->invoke(lamp.gameObject(), Value{});
  EXPECT_FALSE(lamp.on);
}

}  // namespace
}  // namespace wisp
