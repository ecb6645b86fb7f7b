/*
 * Gives event lists and triggers simple one-call changes to layers, colliders and parents; the
 * only state kept between calls is the collider list that Start gathers.
 */
#include "props/object_utilities.h"

#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace wisp {

void LayerChanger::OnTriggerEnter(Collider& other) { other.gameObject().SetLayer(layer); }

void CollidersController::Start() {
  colliders.clear();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
  if (disableAtStart) EnableColliders(false);
}

// Works on the list from Start, so colliders added later are not touched, and references that have
// become null are skipped.
void CollidersController::EnableColliders(bool enable) {
  for (const Ref<Collider>& c : colliders)
    if (Collider* collider = c.get()) collider->SetEnabled(enable);
}

void TransformUtils::SetChildOf(Object* parent) {
  // Tweens are killed before the parent changes, so none goes on writing values meant for the old
  // parent. A null parent detaches the object.
  Tweens::Kill(gameObject(), false);
  transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

WISP_COMPONENT(LayerChanger, Component) { t.Field("layer", &LayerChanger::layer); }

WISP_COMPONENT(CollidersController, Component) {
  t.Field("disableAtStart", &CollidersController::disableAtStart);
  t.Method("EnableColliders", &CollidersController::EnableColliders);
}

WISP_COMPONENT(TransformUtils, Component) { t.Method("SetChildOf", &TransformUtils::SetChildOf); }

}  // namespace wisp
