// A canvas group fades and locks a whole UI subtree: its alpha multiplies the colour of every
// graphic below it (groups inside groups multiply), and switching off interactable or
// blocksRaycasts turns off the controls or the pointer hits of the subtree.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class CanvasGroup : public Component {
 public:
  float alpha = 1;            // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  void SetAlpha(float a);     // clamped to 0..1; tweens call this
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

}  // namespace wisp
