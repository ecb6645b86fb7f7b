/*
 * Ties the active state of its own object to the authored possession events of one Possessable.
 * Start subscribes once, and the subscriptions must last through Deactivate, because Activate is
 * what switches the object back on.
 */
#include "ghost/possessable_camera_listener.h"

#include "ghost/possessable.h"
#include "platform/camera/virtual_camera.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void PossessableCameraListener::Start() {
  Possessable* target = possessable.get();
  if (!target) return;
  target->onGetPossesed.AddListener([this] { Activate(); }, this);
  target->onGetUnpossesed.AddListener([this] { Deactivate(); }, this);
}

void PossessableCameraListener::Activate() {
  gameObject().SetActive(true);
  // The object is switched even when it has no virtual camera; the priority is simply not set
  // then.
  if (VirtualCamera* cam = GetComponent<VirtualCamera>()) cam->SetPriority(kActivePriority);
}

void PossessableCameraListener::Deactivate() { gameObject().SetActive(false); }

WISP_COMPONENT(PossessableCameraListener, Component) {
  t.Field("possessable", &PossessableCameraListener::possessable);
  t.Method("Activate", &PossessableCameraListener::Activate);
  t.Method("Deactivate", &PossessableCameraListener::Deactivate);
}

}  // namespace wisp
