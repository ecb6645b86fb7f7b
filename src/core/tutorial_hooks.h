// The tutorial HUD as the levels and minigames below it see it: one hint text at a time, at the
// standard place or at the upper edge of the screen. The HUD registers itself through
// SubsystemHook<TutorialHooks> while it lives; without it hint texts are not shown.
#pragma once

#include <string>

#include "platform/reflect/codec.h"

namespace wisp {

// Where a hint text is placed.
enum class TutorialType { Standar = 0, UpperScreen = 1 };

template <>
struct EnumNames<TutorialType> {
  static constexpr const char* kTypeName = "TutorialType";
  static constexpr EnumName kNames[] = {{"Standar", 0}, {"UpperScreen", 1}};
};

struct TutorialHooks {
  // Shows `text`; dropped while another hint text is on screen.
  virtual void DisplayTutorial(TutorialType type, const std::string& text) = 0;
  virtual void HideLastTutorial() = 0;

 protected:
  ~TutorialHooks() = default;
};

}  // namespace wisp
