/*
 * Keeps a chosen index inside the options, mirrors its text in the caption and opens or closes the
 * list. Which list is open is held by EventSystem, one at a time, so Show, Hide and isExpanded
 * work through that shared state. ItemLayout places the rows, and ItemAt hit-tests against the
 * same layouts.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/ui/event_system.h"

namespace wisp {

int Dropdown::value() const {
  return options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

const std::string* Dropdown::chosenText() const { return options.empty() ? nullptr : &options[value()]; }

void Dropdown::Set(int index, bool notify) {
  const int before = value();
  value_ = index;
  // Reading back through value() clamps the index: with three options, 7 is stored as 2, and no
  // event fires if 2 was already chosen.
  value_ = value();
  RefreshShownValue();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  options.insert(options.end(), texts.begin(), texts.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  Hide();
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get()) caption->text = chosenText() ? *chosenText() : std::string();
}

void Dropdown::Show() {
  if (IsInteractable() && !options.empty()) EventSystem::SetExpanded(this);
}

void Dropdown::Hide() {
  // Another drop-down may own the open list by now, and that one must stay open.
  if (isExpanded()) EventSystem::SetExpanded(nullptr);
}

bool Dropdown::isExpanded() const { return EventSystem::expanded() == this; }

UiLayout Dropdown::ItemLayout(int index) const {
  UiLayout row = ui_layout::Of(gameObject());
  const UiRect own = row.screenRect();
  // With the bottom edge at 250, a height of 100 and three options, 250 - 300 is below 0, so the
  // list opens upwards.
  const bool roomBelow = own.y - own.height * static_cast<float>(options.size()) >= 0;
  const float step = row.size.y * static_cast<float>(index + 1);
  row.toScreen = row.toScreen * Affine2::Translation({0, roomBelow ? -step : step});
  return row;
}

int Dropdown::ItemAt(Vec2 pixels) const {
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemLayout(i).Contains(pixels)) return i;
  return -1;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnEnable() {
  value_ = value();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

WISP_COMPONENT(Dropdown, Selectable) {
  t.Field("options", &Dropdown::options);
  t.Property("value", Dropdown::ValueField(), &Dropdown::SetValue);
  t.Field("captionText", &Dropdown::captionText);
  t.Field("onValueChanged", &Dropdown::onValueChanged);
  t.Method("Show", &Dropdown::Show);
  t.Method("Hide", &Dropdown::Hide);
}

}  // namespace wisp
