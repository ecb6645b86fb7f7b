/*
 * Fades effects out through tweens and turns particle hits into events. SlowDeactivation starts up
 * to three parallel tweens of equal duration, and the speed tween's completion stops the system.
 * The collision part is separate and shares no state with the fade.
 */
#include "props/particle_modifiers.h"

#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace wisp {

void ParticleController::SlowDeactivation() {
  ParticleSystem* ps = particles.get();
  if (!ps) return;
  // The lambdas outlive this call, so they hold a Ref and test it on each use; a system destroyed
  // during the fade is then simply ignored.
  Ref<ParticleSystem> ref = ps;
  Tweens::ToFloat([ref] { return ref ? ref->emissionRateMultiplier : 0.0f; },
                  [ref](float v) { if (ParticleSystem* p = ref.get()) p->emissionRateMultiplier = v; }, 0, duration)
      .SetTarget(*ps);
  Tweens::ToFloat([ref] { return ref ? ref->startSpeedMultiplier : 0.0f; },
                  [ref](float v) { if (ParticleSystem* p = ref.get()) p->startSpeedMultiplier = v; }, 0, duration)
      .SetTarget(*ps)
      .OnComplete([ref] { if (ParticleSystem* p = ref.get()) p->Stop(); });
  // The sound comes from this component's own object, which need not be the one holding the
  // particles. Its volume goes to 0, but the source is not stopped.
  if (AudioSource* sound = GetComponent<AudioSource>()) {
    Ref<AudioSource> s = sound;
    Tweens::ToFloat([s] { return s ? s->volume : 0.0f; }, [s](float v) { if (AudioSource* a = s.get()) a->volume = v; },
                    0, duration)
        .SetTarget(*sound);
  }
}

void ParticleCollisionController::OnParticleCollision(Object& other) {
  // An empty collidingObject matches nothing, since the address of other is not null.
  if (isActivated || &other != collidingObject.get()) return;
  // Set before Invoke, so a hit reported while the list runs cannot run it again.
  if (activateOnce) isActivated = true;
  OnCollision.Invoke();
}

WISP_COMPONENT(ParticleController, Component) {
  t.Field("particles", &ParticleController::particles);
  t.Field("duration", &ParticleController::duration);
  t.Method("SlowDeactivation", &ParticleController::SlowDeactivation);
}

WISP_COMPONENT(ParticleCollisionController, Component) {
  t.Field("collidingObject", &ParticleCollisionController::collidingObject);
  t.Field("activateOnce", &ParticleCollisionController::activateOnce);
  t.Field("OnCollision", &ParticleCollisionController::OnCollision);
}

}  // namespace wisp
