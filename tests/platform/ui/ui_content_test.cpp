// UI components as level content uses them: authored fields and entry points by name.
#include <gtest/gtest.h>

#include "platform/reflect/instantiate.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using UiContentTest = testing::UiTest;

// Instantiates a menu from JSON and checks the values that come out, then taps its button once and
// checks what the button's authored calls changed. Each call finds its target by id and its entry
// point by name, and passes an argument from the JSON. The later checks therefore depend on the
// tap landing on the button.
TEST_F(UiContentTest, AMenuBuiltFromContentCallsEntryPointsFromItsButtons) {
  const Json root = Json::parse(R"({
    "name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 2, "matchWidthOrHeight": 1}],
    "children": [
      {"id": "label", "name": "LevelLabel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
        {"type": "Text", "text": "Level 1", "fontSize": 60, "alignment": "MiddleCenter", "color": "#ffcc00"}]},
      {"id": "bar", "name": "Bar", "components": [
        {"type": "RectTransform"}, {"type": "Slider", "maxValue": 4, "wholeNumbers": true, "value": 9}]},
      {"id": "panel", "name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0.5}]},
      {"name": "Start", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 150]},
        {"type": "Image", "sprite": "button_green"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "label"}, "component": "Text", "method": "text", "arg": "Go!"},
          {"target": {"ref": "bar"}, "component": "Slider", "method": "value", "arg": 2.6},
          {"target": {"ref": "panel"}, "component": "CanvasGroup", "method": "interactable", "arg": false},
          {"target": {"ref": "panel"}, "method": "SetActive", "arg": false}]}]}
    ]})");
  Prefab prefab("Test/Menu", "menu.json", root);
  Object* menu = Instantiate(prefab);
  ASSERT_NE(menu, nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  auto* bar = menu->GetComponentInChildren<Slider>();
  auto* label = menu->GetComponentInChildren<Text>();
  EXPECT_EQ(bar->value(), 4);  // the authored 9 is brought into range
  // "#ffcc00" has no alpha digits and gets alpha 1; cc is 204, and 204 / 255 is 0.8.
  EXPECT_EQ(label->color, (Color{1, 0.8f, 0, 1}));

  // The authored offset (0, -300) counts from the screen centre (540, 960), which puts the
  // button's middle at (540, 660).
  Tap({540, 960 - 300});
  EXPECT_EQ(label->text, "Go!");
  // With wholeNumbers set, 2.6 becomes 3, still within the maximum of 4.
  EXPECT_EQ(bar->value(), 3);
  EXPECT_FALSE(menu->transform().Find("Panel")->gameObject().activeSelf());
  EXPECT_TRUE(UI::PressButton("Start"));
}

}  // namespace
}  // namespace wisp
