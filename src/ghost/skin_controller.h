// The controller on the root of every skin model: which accessory piece the model wears (the
// catalogue's current accessory, or a temporary preview), and whether it shows its normal or its
// scared face. AccessorySkinView marks one accessory piece with the catalogue id it shows.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class AccessorySkinView : public Component {
 public:
  std::string accessoryID;  // the catalogue itemID of the accessory this piece shows
};

class SkinController : public Component {
 public:
  Ref<Object> normalFace;
  Ref<Object> scaredFace;
  std::vector<Ref<AccessorySkinView>> accessoryList;  // every piece the model can wear

  // Shows only the piece of the catalogue's current accessory (none without one).
  void EnableCurrentAccessory();
  // Shows only the piece with this id (none if the model has none); the catalogue is unchanged.
  void EnableTempAccessory(std::string id);
  // Ends a preview: back to the catalogue's current accessory.
  void DisableTempAccessory();
  void SetScaredFace(bool set);

 private:
  void HideAllPieces();
  void ShowPiece(const std::string& id);
};

}  // namespace wisp
