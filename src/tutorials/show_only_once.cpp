/*
 * Tells the first start from later ones by one integer preference per ID; objects that share an ID
 * count as one, so only the first of them to start stays visible.
 */
#include "tutorials/show_only_once.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"

namespace wisp {

void ShowOnlyOnce::Start() {
  const std::string key = kKeyPrefix + ID;
  if (Prefs::GetInt(key, 0) == 1) {
    gameObject().SetActive(false);
    return;
  }
  Prefs::SetInt(key, 1);
}

WISP_COMPONENT(ShowOnlyOnce, Component) { t.Field("ID", &ShowOnlyOnce::ID); }

}  // namespace wisp
