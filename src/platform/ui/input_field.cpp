/*
 * Keeps the edited string clean, within its limit and in step with its label and placeholder.
 * Typing and the public setters all go through Set, which cleans, cuts, stores, refreshes and then
 * notifies. Focus is not stored here: EventSystem holds it, and this code only asks it to change.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/input/utf8.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/event_system.h"

namespace wisp {

void InputField::Set(std::string value, bool notify) {
  std::string clean = utf8::Clean(value);
  // characterLimit counts characters while resize counts bytes, so the byte length comes from
  // Truncate.
  if (characterLimit > 0) clean.resize(utf8::Truncate(clean, characterLimit).size());
  // Compares the cleaned and cut text: typing "d" after "abc" with a limit of 3 leaves "abc" and
  // fires no event.
  const bool changed = clean != text_;
  text_ = std::move(clean);
  Refresh();
  if (notify && changed) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* label = textComponent.get()) label->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (IsInteractable()) EventSystem::Focus(this);
}

void InputField::DeactivateInputField() {
  if (isFocused()) EventSystem::Focus(nullptr);
}

bool InputField::isFocused() const { return EventSystem::focused() == this; }

void InputField::ProcessTyping() {
  std::string next = text_ + Input::inputString();
  // Backspace acts after this frame's characters are appended, so it can remove one typed in the
  // same frame.
  if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(next);
  if (next != text_) SetText(std::move(next));
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

// Passes the stored text through Set again, silently, so a limit or label changed meanwhile takes
// effect.
void InputField::OnEnable() { Set(text_, false); }

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

WISP_COMPONENT(InputField, Selectable) {
  t.Property("text", InputField::TextField(), &InputField::SetText);
  t.Field("characterLimit", &InputField::characterLimit);
  t.Field("textComponent", &InputField::textComponent);
  t.Field("placeholder", &InputField::placeholder);
  t.Field("onValueChanged", &InputField::onValueChanged);
  t.Field("onEndEdit", &InputField::onEndEdit);
  t.Method("ActivateInputField", &InputField::ActivateInputField);
  t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace wisp
