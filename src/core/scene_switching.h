// The two small scene switches: the loading scene's loader, which loads the game scene in the
// background and lets it activate a frame later, and a developer utility that steps to the
// neighbouring build indices.
#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace wisp {

struct SceneLoad;

class SceneLoader : public Component {
 public:
  int sceneToLoad = 1;

  void Start() override;

 private:
  Sequence LoadInBackground();
  std::shared_ptr<SceneLoad> load_;
};

class SceneSelector : public Component {
 public:
  int currentScene = 0;

  void LoadNextLevel();
  void LoadLastLevel();
};

}  // namespace wisp
