/*
 * Passes a component's calls on to its object, the scene manager and the sequence scheduler, and
 * ends its sequences when it is destroyed.
 */
#include "platform/scene/component.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/sequence_scheduler.h"

namespace wisp {

Component::~Component() { SequenceScheduler::Get().StopOwnedBy(*this); }

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; ActivateComponent reads it once the object
  // becomes active.
  if (!object_->activeInHierarchy()) return;
  SceneManager& sm = SceneManager::Get();
  if (enabled)
    sm.ActivateComponent(*this);
  else
    sm.DeactivateComponent(*this);
}

void Component::StartSequence(Sequence sequence) {
  SequenceScheduler::Get().Start(*this, std::move(sequence));
}

void Component::StopAllSequences() { SequenceScheduler::Get().StopOwnedBy(*this); }

}  // namespace wisp
