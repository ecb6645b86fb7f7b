/*
 * Builds the small world that the scripting tests run in and connects event lists to a recording
 * probe. SetUp creates the level, HUD, game manager, probe and effect manager; a test then adds
 * content with Build or wires lists by hand. Fired lists reach the probe through its registered
 * methods, and the counting, naming and timing queries read the calls it stored.
 */
#include "scripting/level_fixture.h"

#include <algorithm>

#include "platform/reflect/json.h"

namespace wisp::testing {

int EventProbe::Count(std::string_view what) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

std::vector<std::string> EventProbe::Names() const {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.what);
  return out;
}

std::vector<double> EventProbe::TimesOf(std::string_view what) const {
  std::vector<double> out;
  for (const Call& c : calls)
    if (c.what == what) out.push_back(c.at);
  return out;
}

// Registration lets the coin prefab name this type in its component list.
WISP_COMPONENT(BurstCoin, Component) {}

// Wire and authored content look methods up by name, so an entry point missing here cannot be
// called from an event list.
WISP_COMPONENT(EventProbe, Component) {
  t.Method("Mark", &EventProbe::Mark);
  t.Method("Note", &EventProbe::Note);
}

void LevelFixture::SetUp() {
  HeadlessTest::SetUp();
  level = &Object::Create("Level").AddComponent<LevelView>();
  Object& hudObject = Object::Create("HUD");
  hud = &hudObject.AddComponent<HUDManager>();
  Object& label = Object::Create("Countdown");
  label.transform().SetParent(&hudObject.transform());
  label.SetActive(false);
  countdown = &label.AddComponent<Text>();
  hud->countdownText = countdown;
  Object& gmObject = Object::Create("Game Manager");
  // The manager stays inactive until hudManager is set, so it never runs active without its HUD.
  gmObject.SetActive(false);
  gm = &gmObject.AddComponent<GameManager>();
  gm->hudManager = hud;
  gmObject.SetActive(true);
  probe = &Object::Create("probe").AddComponent<EventProbe>();
  fx = &Object::Create("FX Manager").AddComponent<FXManager>();
  // The reference points at the fixture's own coin prefab, which therefore has to stay alive as
  // long as the effect manager may use it.
  fx->littleCoinPrefab = TemplateRef{"test/Coin", &coin};
}

void LevelFixture::TearDown() { HeadlessTest::TearDown(); }

Object& LevelFixture::Build(const std::string& json) {
  // The last argument makes the parser skip comments.
  Json body = Json::parse(json, nullptr, true, true);
  Prefab prefab("test level", "test level.json", body);
  InstantiateResult built = TryInstantiate(prefab, &level->transform(), true);
  for (const std::string& e : built.errors) ADD_FAILURE() << e;
  if (!built.root) {
    ADD_FAILURE() << "nothing was built";
    // ADD_FAILURE does not stop the test, so the level object is returned to give the caller a
    // valid reference.
    return level->gameObject();
  }
  return *built.root;
}

void LevelFixture::Wire(EventListBase& list, Object& targetObject, Component* target, const char* method,
                        Value arg) {
  EventCall call;
  call.targetObject = &targetObject;
  call.onObject = target == nullptr;
  if (target) call.targetComponent = target;
  const TypeInfo* type = target ? target->type() : &TypeRegistry::Get().objectType();
  call.method = type ? type->FindMethod(method) : nullptr;
  // A failed assertion leaves only this function: the test is marked failed and goes on, with no
  // call added to the list.
  ASSERT_NE(call.method, nullptr) << method;
  call.arg = std::move(arg);
  call.describe = targetObject.name() + "." + method;
  list.mutableCalls().push_back(std::move(call));
}

void LevelFixture::WireProbe(EventListBase& list, const std::string& note) {
  // An empty note selects Mark, which takes no argument; otherwise the text is passed to Note and
  // becomes the recorded name.
  Wire(list, probe->gameObject(), probe, note.empty() ? "Mark" : "Note", note.empty() ? Value() : Value(note));
}

}  // namespace wisp::testing
