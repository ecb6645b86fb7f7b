// One alternative a furnishable spot can show (a floor, a bed, a lamp...), a piece of the house
// level. Whether it has been bought and whether its spot shows it are saved in the preferences
// store the moment they change: "isPurchased_" and "isActive_" followed by its elementID, 1 or 0.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class BuildingElement : public Component {
 public:
  static constexpr const char* kPurchasedPrefix = "isPurchased_";
  static constexpr const char* kActivePrefix = "isActive_";

  std::string elementID;  // key of the saved state; unique in the house
  int price = 100;        // coins
  bool isDefault = false; // counts as bought from the start

  // A default element is bought whatever the store says.
  bool isPurchased() const;
  void SetPurchased(bool purchased);
  // The element its spot shows.
  bool isActive() const;
  void SetIsActive(bool active);
};

}  // namespace wisp
