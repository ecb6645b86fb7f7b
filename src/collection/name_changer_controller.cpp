/*
 * Links the menu's name field to the stored preferences. Start shows the stored name and then
 * listens for changes, each of which goes straight to SaveName.
 */
#include "collection/name_changer_controller.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/input_field.h"

namespace wisp {

// Searched anew on each call, inactive children included.
InputField* NameChangerController::Field() const { return gameObject().GetComponentInChildren<InputField>(true); }

void NameChangerController::Start() { LoadName(); }

void NameChangerController::LoadName() {
  ShowStoredName();
  if (InputField* field = Field())
    field->onValueChanged.AddListener([this](std::string name) { SaveName(std::move(name)); }, this);
}

void NameChangerController::ShowStoredName() {
  // Set without notifying, so that showing the default name does not store it as if the player had
  // typed it.
  if (InputField* field = Field()) field->SetTextWithoutNotify(Prefs::GetString(kNameKey, kDefaultName));
}

void NameChangerController::SaveName(std::string name) { Prefs::SetString(kNameKey, name); }

// Only refreshes the text; LoadName also adds the listener.
void NameChangerController::UpdateName() { ShowStoredName(); }

void NameChangerController::EditActiveName() {
  if (InputField* field = Field()) field->ActivateInputField();
}

WISP_COMPONENT(NameChangerController, Component) {
  t.Method("LoadName", &NameChangerController::LoadName);
  t.Method("UpdateName", &NameChangerController::UpdateName);
  t.Method("EditActiveName", &NameChangerController::EditActiveName);
  t.Method("SaveName", &NameChangerController::SaveName);
}

}  // namespace wisp
