/*
 * Passes one element's bought and active flags straight through to the preferences store. The
 * object keeps no copy, so elements sharing an elementID would share both flags.
 */
#include "housing/building_element.h"

#include "platform/reflect/type_registry.h"
#include "platform/store/prefs.h"

namespace wisp {

bool BuildingElement::isPurchased() const {
  // A default element answers before the store is read; for the others a missing key reads as 0,
  // not bought.
  return isDefault || Prefs::GetInt(kPurchasedPrefix + elementID, 0) == 1;
}

void BuildingElement::SetPurchased(bool purchased) { Prefs::SetInt(kPurchasedPrefix + elementID, purchased ? 1 : 0); }

bool BuildingElement::isActive() const { return Prefs::GetInt(kActivePrefix + elementID, 0) == 1; }

void BuildingElement::SetIsActive(bool active) { Prefs::SetInt(kActivePrefix + elementID, active ? 1 : 0); }

WISP_COMPONENT(BuildingElement, Component) {
  t.Field("elementID", &BuildingElement::elementID);
  t.Field("price", &BuildingElement::price);
  t.Field("isDefault", &BuildingElement::isDefault);
}

}  // namespace wisp
