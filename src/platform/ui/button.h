// A button: a tap that comes down and goes up over it, while it is interactable, fires onClick.
#pragma once

#include <functional>

#include "platform/reflect/event_list.h"
#include "platform/ui/selectable.h"

namespace wisp {

class Button : public Selectable {
 public:
  EventList onClick;

  // Clicks it as a tap would: fires onClick when interactable. Returns whether it fired.
  bool Press();

  // Told of every click of every button, before its onClick runs (a click sound, say).
  static void SetClickObserver(std::function<void(Button&)> observer);

 protected:
  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace wisp
