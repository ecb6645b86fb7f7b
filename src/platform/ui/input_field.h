// A text input field. A tap on it (or ActivateInputField) starts editing: typed text is appended
// up to characterLimit characters, Backspace deletes the last character, and Return, Escape, a
// tap elsewhere or DeactivateInputField end editing. Every change of the text, typed or set,
// fires onValueChanged with the new text; the end of editing fires onEndEdit. One field edits at
// a time; the window shows its on-screen keyboard while UI::focusedInputField() is set.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace wisp {

class InputField : public Selectable {
 public:
  int characterLimit = 0;        // characters (not bytes); 0 = no limit
  Ref<Text> textComponent;       // shows the text
  Ref<Graphic> placeholder;      // shown while the text is empty
  EventListOf<std::string> onValueChanged;
  EventListOf<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Set texts are cleaned like typed ones and cut to characterLimit.
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

  void ActivateInputField();
  void DeactivateInputField();
  bool isFocused() const;

  void OnEnable() override;
  void OnDisable() override;
  static auto TextField() { return &InputField::text_; }  // for the registration block

 protected:
  friend class EventSystem;
  void OnPointerClick(const PointerEventData&) override { ActivateInputField(); }
  // Takes this frame's typing (the UI's pointer pass calls it for the field being edited).
  void ProcessTyping();

 private:
  void Set(std::string value, bool notify);
  void Refresh();
  std::string text_;
};

}  // namespace wisp
