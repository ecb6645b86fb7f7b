/*
 * Changes scenes in two ways: SceneLoader loads its scene in the background as soon as it starts,
 * and SceneSelector steps to a neighbour of currentScene.
 */
#include "core/scene_switching.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"

namespace wisp {

void SceneLoader::Start() { StartSequence(LoadInBackground()); }

Sequence SceneLoader::LoadInBackground() {
  load_ = SceneManager::Get().LoadSceneAsync(sceneToLoad);
  // Activation is held back before the wait, so the new scene cannot take over until the next
  // frame.
  load_->allowSceneActivation = false;
  co_await NextFrame();
  load_->allowSceneActivation = true;
}

// currentScene must hold this scene's own number: with 3, these load scenes 4 and 2.
void SceneSelector::LoadNextLevel() { SceneManager::Get().LoadScene(currentScene + 1); }
void SceneSelector::LoadLastLevel() { SceneManager::Get().LoadScene(currentScene - 1); }

WISP_COMPONENT(SceneLoader, Component) { t.Field("sceneToLoad", &SceneLoader::sceneToLoad); }

WISP_COMPONENT(SceneSelector, Component) {
  t.Field("currentScene", &SceneSelector::currentScene);
  t.Method("LoadNextLevel", &SceneSelector::LoadNextLevel);
  t.Method("LoadLastLevel", &SceneSelector::LoadLastLevel);
}

}  // namespace wisp
