// The player loop's passes go only through components whose type overrides them: these tests
// hold that a component still hears every pass it overrides, however it was made, and that the
// per-pass lists follow enabling, disabling, destroying and adding in the middle of a frame.
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"
#include "support/headless.h"

namespace wisp {
namespace {

std::vector<std::string>* g_heard = nullptr;
void Heard(const Component& c, const char* pass) { g_heard->push_back(c.gameObject().name() + "." + pass); }

struct PassProbeUpdate : Component {
  void Update() override { Heard(*this, "Update"); }
};
struct PassProbeFixed : Component {
  void FixedUpdate() override { Heard(*this, "FixedUpdate"); }
};
struct PassProbeLate : Component {
  void LateUpdate() override { Heard(*this, "LateUpdate"); }
};
struct PassProbeNone : Component {
  void Start() override { Heard(*this, "Start"); }
};
// A registered base that overrides nothing, and types derived from it that do.
struct PassProbeBase : Component {};
struct PassProbeDerived : PassProbeBase {
  void Update() override { Heard(*this, "Update"); }
};
struct PassProbeLateDerived : PassProbeFixed {
  void LateUpdate() override { Heard(*this, "LateUpdate"); }
};
// Not registered: the loop cannot tell what it overrides, so it is in every pass.
struct UnregisteredDerived : PassProbeBase {
  void FixedUpdate() override { Heard(*this, "FixedUpdate"); }
  void LateUpdate() override { Heard(*this, "LateUpdate"); }
};

WISP_COMPONENT(PassProbeUpdate, Component) {}
WISP_COMPONENT(PassProbeFixed, Component) {}
WISP_COMPONENT(PassProbeLate, Component) {}
WISP_COMPONENT(PassProbeNone, Component) {}
WISP_COMPONENT(PassProbeBase, Component) {}
WISP_COMPONENT(PassProbeDerived, PassProbeBase) {}
WISP_COMPONENT(PassProbeLateDerived, PassProbeFixed) {}

class PassTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_heard = &heard;
  }
  // One frame with exactly one fixed step, after a first frame that started everything.
  std::vector<std::string> NextFrame() {
    heard.clear();
    Step(1, 0.02);
    return heard;
  }
  std::vector<std::string> heard;
};

struct PassCase {
  const char* name;
  Component& (*make)(Object& o);
  std::vector<std::string> heard;  // in one frame with one fixed step
};

template <class T>
Component& Add(Object& o) {
  return o.AddComponent<T>();
}
// As content builds it: through the registered type.
template <class T>
Component& AddByType(Object& o) {
  return o.AddComponent(*TypeInfoOf<T>());
}

class PassCaseTest : public PassTest, public ::testing::WithParamInterface<PassCase> {};

INSTANTIATE_TEST_SUITE_P(
    Types, PassCaseTest,
    ::testing::Values(PassCase{"UpdateOnly", &Add<PassProbeUpdate>, {"o.Update"}},
                      PassCase{"FixedOnly", &Add<PassProbeFixed>, {"o.FixedUpdate"}},
                      PassCase{"LateOnly", &Add<PassProbeLate>, {"o.LateUpdate"}},
                      PassCase{"NoPass", &Add<PassProbeNone>, {}},
                      PassCase{"OverriddenOnlyInTheDerivedType", &Add<PassProbeDerived>, {"o.Update"}},
                      PassCase{"OverriddenInTheBaseAndTheDerivedType", &Add<PassProbeLateDerived>,
                               {"o.FixedUpdate", "o.LateUpdate"}},
                      PassCase{"BuiltFromItsRegisteredType", &AddByType<PassProbeDerived>, {"o.Update"}},
                      PassCase{"UnregisteredDerivedOfAQuietBase", &Add<UnregisteredDerived>,
                               {"o.FixedUpdate", "o.LateUpdate"}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_P(PassCaseTest, AComponentHearsExactlyThePassesItsTypeOverrides) {
  Object& o = Object::Create("o");
  GetParam().make(o);
  Step(1, 0.01);  // Start; no fixed step is due yet
  EXPECT_EQ(NextFrame(), GetParam().heard);
  // Off and on again: still in its passes, and only in those.
  o.SetActive(false);
  EXPECT_TRUE(NextFrame().empty());
  o.SetActive(true);
  EXPECT_EQ(NextFrame(), GetParam().heard);
}

// Turns the named components of later objects on or off, destroys or adds, in its Update.
struct PassProbeSwitcher : Component {
  Component* enable = nullptr;
  Component* disable = nullptr;
  Object* destroyNow = nullptr;
  Object* addTo = nullptr;
  void Update() override {
    Heard(*this, "Update");
    if (enable) enable->SetEnabled(true);
    if (disable) disable->SetEnabled(false);
    if (destroyNow) SceneManager::Get().DestroyImmediate(*destroyNow);
    if (addTo) addTo->AddComponent<PassProbeUpdate>();
    enable = disable = nullptr;
    destroyNow = addTo = nullptr;
  }
};
WISP_COMPONENT(PassProbeSwitcher, Component) {}

TEST_F(PassTest, AComponentEnabledMidFrameStartsAndUpdatesFromTheNextFrame) {
  PassProbeSwitcher& switcher = Object::Create("s").AddComponent<PassProbeSwitcher>();
  PassProbeUpdate& later = Object::Create("later").AddComponent<PassProbeUpdate>();
  later.SetEnabled(false);
  Step(1, 0.01);
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update"}));
  switcher.enable = &later;
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update"}));
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update", "later.Update"}));
  switcher.disable = &later;  // a later component turned off before its turn misses it
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update"}));
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update"}));
}

TEST_F(PassTest, DestroyingOrAddingDuringThePassKeepsTheOthersInOrder) {
  PassProbeSwitcher& switcher = Object::Create("s").AddComponent<PassProbeSwitcher>();
  Object& b = Object::Create("b");
  b.AddComponent<PassProbeUpdate>();
  Object::Create("c").AddComponent<PassProbeUpdate>();
  Object& d = Object::Create("d");
  Step(1, 0.01);
  switcher.destroyNow = &b;
  switcher.addTo = &d;
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update", "c.Update"}));  // d's waits for its Start
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update", "c.Update", "d.Update"}));
  // After the lists are compacted, what comes next still goes last.
  Object::Create("e").AddComponent<PassProbeUpdate>();
  Step(1, 0.01);
  EXPECT_EQ(NextFrame(), (std::vector<std::string>{"s.Update", "c.Update", "d.Update", "e.Update"}));
}

}  // namespace
}  // namespace wisp
