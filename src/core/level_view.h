// The root of every level template (and, through its derived house root, of the house): the
// level's own start actions and the entry points that end the level.
#pragma once

#include <string>

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class Collider;

struct LevelSkin {
  Color skyColor{0.53f, 0.75f, 0.92f, 1};     // the camera background
  Color buttonsColor{1.0f, 0.78f, 0.25f, 1};  // the start button
};

class LevelView : public Component {
 public:
  std::string label;  // for authors; not read at run time
  bool useSkin = false;
  LevelSkin levelSkin;
  EventList OnLevelStart;
  Ref<Object> customCamConfinner;  // a collider's object; empty: the camera manager's standard volume

  void Start() override;
  void OnDestroy() override;

  void OnLevelStartAction();
  void EndLevel(bool win);
  void WinLevel(float delay);
  void LoseLevel(float delay);
};

}  // namespace wisp
