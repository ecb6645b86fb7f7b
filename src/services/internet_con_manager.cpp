/*
 * Polls network reachability on an unscaled timer and mirrors the answer into the active state of
 * one scene object; the same check is registered by name for calls from outside the timer.
 */
#include "services/internet_con_manager.h"

#include "platform/device/network.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

void InternetConManager::Update() {
  lastCheck += Time::unscaledDeltaTime();
  if (lastCheck > checkInterval) CheckInternet();
}

void InternetConManager::CheckInternet() {
  // Reset before the early return, so a direct call also restarts the interval.
  lastCheck = 0;
  Object* notice = canvas.get();
  if (!notice) return;
  const bool offline = !Network::IsReachable();
  // Compared before SetActive, because only the old state tells a change from a repeat; otherwise
  // each check would log a line.
  if (notice->activeSelf() != offline) Log::Info(offline ? "no connection notice shown" : "no connection notice hidden");
  notice->SetActive(offline);
}

WISP_COMPONENT(InternetConManager, Component) {
  t.Field("canvas", &InternetConManager::canvas);
  t.Field("checkInterval", &InternetConManager::checkInterval);
  t.Method("CheckInternet", &InternetConManager::CheckInternet);
}

}  // namespace wisp
