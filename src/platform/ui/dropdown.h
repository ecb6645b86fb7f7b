// A drop-down: a list of option texts and the index of the chosen one, shown in captionText. A
// tap opens the list (one row per option, each the drop-down's own size, below it, or above when
// there is no room); a tap on a row chooses it, a tap anywhere else closes the list without
// reaching what is underneath. Every change of the choice fires onValueChanged with the index.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/event_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace wisp {

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  EventListOf<int> onValueChanged;

  // The chosen index, always within the options (0 when there are none).
  int value() const;
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  const std::string* chosenText() const;  // null when there are no options
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const;
  // The open list's rows: their layout, and the row under a screen point (-1 for none).
  UiLayout ItemLayout(int index) const;
  int ItemAt(Vec2 pixels) const;

  void OnEnable() override;
  void OnDisable() override;
  static auto ValueField() { return &Dropdown::value_; }  // for the registration block

 protected:
  void OnPointerClick(const PointerEventData&) override;

 private:
  void Set(int index, bool notify);
  int value_ = 0;
};

}  // namespace wisp
