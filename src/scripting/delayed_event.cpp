/*
 * Runs a delayed event as a sequence that, when looped, starts a fresh run of itself after each
 * firing.
 */
#include "scripting/delayed_event.h"

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void DelayedEvent::Start() {
  if (autoPlay) InitCooldown();
  // The listener holds a plain `this`, so OnDestroy must remove it before the component is gone.
  // With autoPlay set as well, both starts launch their own run.
  if (startOnLevelInit) LevelSession::OnStartLevel().AddListener([this] { InitCooldown(); }, this);
}

void DelayedEvent::OnDestroy() {
  LevelSession::StopListening(this);
}

// Does not stop a run already under way; two calls give two independent runs.
void DelayedEvent::InitCooldown() { StartSequence(Run()); }

void DelayedEvent::InterrumptLoop() {
  looped = false;
  interrupted = true;
}

Sequence DelayedEvent::Run() {
  co_await Wait(delay);
  // An interruption takes effect here, after the delay has passed. One made during the pause
  // between loops still starts a new run, which ends at this test.
  if (interrupted) co_return;
  Event.Invoke();
  if (!looped) co_return;
  // Firings are delay + timeBetweenLoops apart: with 2 and 3 they come at 2, 7 and 12 s.
  co_await Wait(timeBetweenLoops);
  InitCooldown();
}

WISP_COMPONENT(DelayedEvent, Component) {
  t.Field("Event", &DelayedEvent::Event);
  t.Field("autoPlay", &DelayedEvent::autoPlay);
  t.Field("delay", &DelayedEvent::delay);
  t.Field("looped", &DelayedEvent::looped);
  t.Field("interrupted", &DelayedEvent::interrupted);
  t.Field("timeBetweenLoops", &DelayedEvent::timeBetweenLoops);
  t.Field("startOnLevelInit", &DelayedEvent::startOnLevelInit);
  t.Method("InitCooldown", &DelayedEvent::InitCooldown);
  t.Method("InterrumptLoop", &DelayedEvent::InterrumptLoop);
}

}  // namespace wisp
