// The UI's pointer pass and its state (internal to platform/ui; game code uses UI in ui.h).
#pragma once

#include "platform/math/types.h"

namespace wisp {

class Dropdown;
class Graphic;
class InputField;
class Object;
class Selectable;
struct Touch;

class EventSystem {
 public:
  // Each frame in the UIPointer phase: pointers press, drag and click controls; the field being
  // edited takes the typing.
  static void RunFrame();
  static void Reset();

  static Graphic* Raycast(Vec2 pixels);
  static bool IsPointerOverUI(int pointerId);
  static Graphic* PressedGraphic(int pointerId);
  static bool CameDownOnControl(int pointerId);

  static InputField* focused();
  // Starts editing `field` (null: none); the field that was being edited gets its onEndEdit.
  static void Focus(InputField* field);
  static Dropdown* expanded();
  static void SetExpanded(Dropdown* dropdown);

  // Tints the controls of an object for their state (before its graphics are drawn).
  static void ApplyTints(Object& object);

  struct PointerState;  // defined with the pass

 private:
  static void Down(const Touch& t);
  static void Drag(PointerState& p, const Touch& t);
  static void Up(PointerState& p, Vec2 position, bool click);
};

}  // namespace wisp
