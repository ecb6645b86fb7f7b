/*
 * Checks which hooks a component hears, and in what order, as its object is created, activated,
 * stepped, destroyed or unloaded. A recording component writes its tag and the hook's name through
 * a global pointer into the running fixture's list, and the tests compare that list with the
 * expected sequence, often clearing it first so that only the step under test shows. Frames are
 * stepped by hand, so whether a fixed step falls due in a given frame can be worked out
 * beforehand.
 */
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "support/headless.h"

namespace wisp {
namespace {

// Points into the current fixture and is set in SetUp, so no Recorder may run a hook before that
// or after the fixture is gone.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
 public:
  // On an active object AddComponent runs Awake and OnEnable before the caller can set a tag, so
  // those two are noted as r whatever tag follows.
  std::string tag = "r";
  void Note(const char* hook) { g_calls->push_back(tag + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_calls = &calls;
  }
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
  Object& o = Object::Create("o");
  o.AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Step();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  calls.clear();
  Step();  // 2/60 s passes the first 0.02 s step
  EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheClockAtFiftyPerSecond) {
  Object::Create("o").AddComponent<Recorder>();
  // One second of 1/60 s frames holds 1 / 0.02 = 50 fixed steps; the fiftieth falls due right at
  // the end, so rounding must not lose it.
  Step(60);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 50);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 60);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  Object& parent = Object::Create("parent");
  parent.SetActive(false);
  Object& child = Object::Create("child");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  Step();
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  // No frame ran since the object woke, so Start never came and only OnDisable is due.
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrStarted) {
  Object& o = Object::Create("o");
  // On an active object AddComponent would call OnEnable at once, before SetEnabled(false) could
  // prevent it.
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  r.SetEnabled(false);
  o.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
  calls.clear();
  Step(2);
  EXPECT_TRUE(calls.empty());
  r.SetEnabled(true);
  // This third frame reaches 0.05 s and passes the fixed step at 0.04 s, so FixedUpdate is due;
  // Start still comes before it.
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  Object& o = Object::Create("o");
  Recorder& r = o.AddComponent<Recorder>();
  Ref<Object> ref(&o);
  Ref<Recorder> comp(&r);
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  calls.clear();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // Update and LateUpdate still ran in the frame the destroy was asked for.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenFirstAndFreesSlotsForNewGenerations) {
  Object& parent = Object::Create("parent");
  Object& child = Object::Create("child");
  child.transform().SetParent(&parent.transform());
  parent.AddComponent<Recorder>().tag = "p";
  child.AddComponent<Recorder>().tag = "c";
  Ref<Object> childRef(&child);
  calls.clear();
  Destroy(parent);
  // Ends the frame without running one, so no Start or Update gets into the list.
  SceneManager::Get().EndOfFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(childRef);
  Object& reuse = Object::Create("reuse");  // may take the freed slot
  // A ref that knew only its slot could now find the new object there; it has to stay empty.
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(Ref<Object>(&reuse));
}

TEST_F(LifecycleTest, DeactivationStopsSequencesButDisablingTheComponentDoesNot) {
  struct Counter : Component {
    int ticks = 0;
    Sequence Tick() {
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    }
  };
  Object& o = Object::Create("o");
  Counter& c = o.AddComponent<Counter>();
  c.StartSequence(c.Tick());
  EXPECT_EQ(c.ticks, 1);  // code before the first wait runs inside the call
  Step(2);
  EXPECT_EQ(c.ticks, 3);
  c.SetEnabled(false);
  Step();
  EXPECT_EQ(c.ticks, 4);
  // Turning the object off ends the sequence for good; turning it back on does not resume it, so
  // ticks stays at 4.
  o.SetActive(false);
  o.SetActive(true);
  Step(3);
  EXPECT_EQ(c.ticks, 4);
}

// Destroys another object right away when it goes, as a manager tearing down what it made.
class TakesAlong : public Recorder {
 public:
  Ref<Object> other;
  // Notes its own end before destroying the other, which fixes their order in the list. The ref is
  // empty if the other object has already gone, so it is not destroyed a second time.
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (Object* o = other.get()) SceneManager::Get().DestroyImmediate(*o);
  }
};

TEST_F(LifecycleTest, UnloadingDestroysEveryObjectOnceEvenWhenOneTakesAnotherRootAlong) {
  // Roots and children alike go from the last: each leaves its list in constant time.
  Object& first = Object::Create("first");
  first.AddComponent<Recorder>().tag = "first";
  Object& taker = Object::Create("taker");
  Object& child = Object::Create("child");
  child.transform().SetParent(&taker.transform());
  child.AddComponent<Recorder>().tag = "child";
  TakesAlong& t = taker.AddComponent<TakesAlong>();
  t.tag = "taker";
  t.other = Ref<Object>(&first);
  Object::Create("last").AddComponent<Recorder>().tag = "last";
  calls.clear();
  // The root "last" goes first, then taker, whose child goes before it and whose OnDestroy takes
  // "first" along; the unloading must then cope with that root having gone already.
  SceneManager::Get().DestroyAll();
  std::vector<std::string> destroyed;
  for (const std::string& c : calls)
    if (c.ends_with(".OnDestroy")) destroyed.push_back(c);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"last.OnDestroy", "child.OnDestroy", "taker.OnDestroy", "first.OnDestroy"}));
  EXPECT_TRUE(SceneManager::Get().allObjects().empty());
  EXPECT_TRUE(SceneManager::Get().allComponents().empty());
}

}  // namespace
}  // namespace wisp
