// A level hint: a text (and optionally a hint camera that freezes the player) shown when the
// level starts or on request, ended after disableAfterSeconds (0: never), and recorded as shown
// under "Tuto_" + the first ten characters of the text + the level object's name, so that with
// showOnlyOnce it is not shown again in later runs of that level.
#pragma once

#include <string>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/time/sequence.h"

namespace wisp {

class TutorialController : public Component {
 public:
  static constexpr const char* kKeyPrefix = "Tuto_";
  static constexpr size_t kKeyTextLength = 10;

  // Authored.
  bool startWithLevel = true;
  bool showOnlyOnce = true;
  Ref<Object> enableCamAtStart;  // hint camera; none: no camera, the player keeps moving
  float disableAfterSeconds = 0;
  float delay = 0;  // before a delayed request shows the hint
  std::string displayText;
  bool showOnUpperScreen = false;
  EventList onTutorialShown;
  EventList onTutorialOver;

  // The saved key of this hint in the current level (shorter texts are taken whole).
  std::string ShownKey() const;

  void Start() override;
  void OnDestroy() override;

  void Display();
  void DelayedDisplay();
  void ShowRotatingTuto();

 private:
  Sequence DisplayAfter(float seconds);
  Sequence EndAfter(float seconds);
  static void FreezePlayer(bool freeze);
};

}  // namespace wisp
