// The ghost's name in the menu: the first text input field among this object's children shows the
// name stored under "PlayerName" ("No Name" while none is stored), and every change of its text is
// stored at once, an empty text included.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class InputField;

class NameChangerController : public Component {
 public:
  static constexpr const char* kNameKey = "PlayerName";
  static constexpr const char* kDefaultName = "No Name";

  void Start() override;
  void LoadName();
  void UpdateName();
  void EditActiveName();
  void SaveName(std::string name);

 private:
  InputField* Field() const;
  void ShowStoredName();
};

}  // namespace wisp
