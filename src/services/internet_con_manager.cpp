#include "services/internet_con_manager.h"

#include "platform/device/network.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

void InternetConManager::Update() {
  lastCheck += Time::unscaledDeltaTime();
  if (lastCheck > checkInterval) CheckInternet();
}

void InternetConManager::CheckInternet() {
  if (Object* notice = canvas.get()) notice->SetActive(!Network::IsReachable());
  lastCheck = 0;
}

WISP_COMPONENT(InternetConManager, Component) {
  t.Field("canvas", &InternetConManager::canvas);
  t.Field("checkInterval", &InternetConManager::checkInterval);
  t.Method("CheckInternet", &InternetConManager::CheckInternet);
}

}  // namespace wisp
