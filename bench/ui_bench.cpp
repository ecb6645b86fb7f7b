// One UI frame of a main-menu-like screen: the Input phase (input state, the UI's pointer pass,
// the joystick) while a finger drags the stick, then laying out and listing what to draw.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/input/joystick.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace wisp {
namespace {

// Both anchors get the same point of the parent, so the size is the element's own and does not
// stretch with the parent. Label is the exception: it takes the rect made here and moves the
// anchors apart.
Object& Rect(Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& o = Object::Create(name);
  o.transform().SetParent(&parent.transform(), false);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

// The anchors end up at opposite corners of the parent with zero offset and zero size difference,
// so the text covers the whole parent. It is no raycast target, which keeps a caption from taking
// the touch meant for its button.
Text& Label(Object& parent, const std::string& text) {
  Object& o = Rect(parent, "Label", Vec2(0.5f), Vec2(0), Vec2(0));
  RectTransform& rt = *o.GetComponent<RectTransform>();
  rt.anchorMin = Vec2(0);
  rt.anchorMax = Vec2(1);
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

void LabelledButton(Object& canvas, const std::string& name, Vec2 anchor, Vec2 position) {
  Object& o = Rect(canvas, name, anchor, position, {300, 120});
  o.AddComponent<Image>().sprite = "button";
  // The empty listener gives the button something to call without adding work of its own.
  o.AddComponent<Button>().onClick.AddListener([] {});
  Label(o, name);
}

// About thirty elements: labels, buttons with captions, a coin counter, a progress bar, a
// faded tutorial layer and the joystick.
void BuildMainMenu() {
  Object& canvas = Object::Create("Main Menu");
  canvas.AddComponent<Canvas>();
  Label(Rect(canvas, "Title", {0.5f, 1}, {0, -200}, {900, 200}), "WISP").fontSize = 120;
  Label(Rect(canvas, "LevelLabel", {0.5f, 1}, {0, -400}, {600, 100}), "Level 12");
  LabelledButton(canvas, "Start", {0.5f, 0.5f}, {0, -300});
  LabelledButton(canvas, "Achievements", {0, 0}, {200, 200});
  LabelledButton(canvas, "Skins", {0.5f, 0}, {0, 200});
  LabelledButton(canvas, "House", {1, 0}, {-200, 200});
  LabelledButton(canvas, "Settings", {1, 1}, {-200, -120});
  Object& coins = Rect(canvas, "Coins", {0, 1}, {220, -120}, {360, 100});
  coins.AddComponent<Image>().sprite = "panel";
  Rect(coins, "Icon", {0, 0.5f}, {50, 0}, {80, 80}).AddComponent<Image>().sprite = "coin";
  Label(coins, "1250");
  Rect(canvas, "RewardIndicator", {0, 0}, {320, 300}, {40, 40}).AddComponent<Image>().sprite = "dot";
  Object& bar = Rect(canvas, "Progress", {0.5f, 0.5f}, {0, 200}, {800, 40});
  bar.AddComponent<Image>().sprite = "bar_back";
  Slider& slider = bar.AddComponent<Slider>();
  Object& area = Rect(bar, "Fill Area", {0.5f, 0.5f}, {0, 0}, {800, 40});
  Object& fill = Rect(area, "Fill", {0, 0}, {0, 0}, {0, 0});
  fill.AddComponent<Image>().sprite = "bar_fill";
  Object& handle = Rect(area, "Handle", {0, 0}, {0, 0}, {40, 60});
  handle.AddComponent<Image>().sprite = "knob";
  // Both parts are handed to the slider before its value is set, so 0.6 is applied with the fill
  // and handle already known.
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.handleRect = handle.GetComponent<RectTransform>();
  slider.SetValue(0.6f);
  Object& tutorial = Rect(canvas, "Tutorial", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  tutorial.AddComponent<CanvasGroup>().alpha = 0.8f;
  Image& fader = Rect(tutorial, "Fader", {0.5f, 0.5f}, {0, 0}, {1080, 1920}).AddComponent<Image>();
  fader.color = {0, 0, 0, 0.5f};
  // The fader is as large as the tutorial layer, so it stays out of the pointer pass and leaves
  // touches to the elements it overlaps.
  fader.raycastTarget = false;
  Object& pointer = Rect(tutorial, "Pointer", {0.5f, 0.5f}, {80, -420}, {120, 120});
  pointer.transform().SetLocalEulerAngles({0, 0, 25});
  pointer.AddComponent<Image>().raycastTarget = false;
  Object& stickObject = Rect(canvas, "Joystick", {0.5f, 0}, {0, 400}, {600, 600});
  stickObject.AddComponent<CanvasGroup>();
  Joystick& stick = stickObject.AddComponent<Joystick>();
  Object& base = Rect(stickObject, "Base", {0.5f, 0.5f}, {0, 0}, {240, 240});
  base.AddComponent<Image>().raycastTarget = false;
  Object& knob = Rect(base, "Knob", {0.5f, 0.5f}, {0, 0}, {100, 100});
  knob.AddComponent<Image>().raycastTarget = false;
  stick.base = base.GetComponent<RectTransform>();
  stick.knob = knob.GetComponent<RectTransform>();
  stick.onMove.AddListener([](Vec2 v) { benchmark::DoNotOptimize(v); });
}

// Objects and static state from an earlier run go first, because the library may call a benchmark
// function several times. The touch must begin before the frame runs, so that the timed loops
// start with the finger already down.
void SetUpWorld() {
  SceneManager::Get().DestroyAll();
  Time::Reset();
  Input::Reset();
  UI::Reset();
  BuildMainMenu();
  InputFeed::TouchBegin(0, 540, 500);  // a finger on the stick for the whole run
  PlayerLoop::RunFrame(1.0 / 60);
}

void BM_UiFrame(benchmark::State& state) {
  SetUpWorld();
  UiDrawList list;
  float x = 0;
  for (auto _ : state) {
    // x climbs from 1 to 101 and then drops to 0, so the finger moves in every iteration: from
    // (541, 500.5) to (641, 550.5), then back to (540, 500).
    x = x > 100 ? 0 : x + 1;
    InputFeed::TouchMove(0, 540 + x, 500 + x * 0.5f);
    PlayerLoop::RunFrame(1.0 / 60);
    UI::BuildDrawList(list);
    benchmark::DoNotOptimize(list.canvases.data());
  }
  // Reports how many items the first canvas had in the last list built, which shows the size of
  // the measured screen; a list without canvases reports 0.
  state.counters["items"] = static_cast<double>(list.canvases.empty() ? 0 : list.canvases[0].items.size());
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_UiFrame);

// Runs the same complete player-loop frame as BM_UiFrame but builds no draw list, so the gap
// between the two results roughly shows the cost of listing. The finger moves only sideways here.
void BM_UiInputPhaseOnly(benchmark::State& state) {
  SetUpWorld();
  float x = 0;
  for (auto _ : state) {
    x = x > 100 ? 0 : x + 1;
    InputFeed::TouchMove(0, 540 + x, 500);
    PlayerLoop::RunFrame(1.0 / 60);
  }
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_UiInputPhaseOnly);

// No frame runs inside the loop, so each iteration lists the same scene as SetUpWorld left it.
void BM_UiDrawListOnly(benchmark::State& state) {
  SetUpWorld();
  UiDrawList list;
  for (auto _ : state) {
    UI::BuildDrawList(list);
    benchmark::DoNotOptimize(list.canvases.data());
  }
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_UiDrawListOnly);

}  // namespace
}  // namespace wisp
