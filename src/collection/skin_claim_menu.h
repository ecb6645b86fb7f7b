// A menu that offers one random locked skin (hidden ones included) for a watched rewarded video.
// The offer is drawn once, when the menu is first shown. A claimed skin is unlocked and saved, and
// its id stored under "CurrentSkin"; it is not made current.
#pragma once

#include "core/item_data.h"
#include "platform/scene/component.h"

namespace wisp {

class Image;
class Text;

class SkinClaimMenu : public Component {
 public:
  static constexpr const char* kClaimedSkinKey = "CurrentSkin";
  static constexpr const char* kNothingLeftText = "Every skin is yours!";

  Ref<Object> OnUnlockPanel;  // shown after a successful claim
  Ref<Image> skinIcon;
  Ref<Text> label;

  // ---- run time ----
  SkinItemData* currentItem = nullptr;  // the catalogue's own record; none when nothing is locked

  void Start() override;
  void SetSkin();
  SkinItemData* GetRandomLockedItem();
  void OnClamReward();
  void OnVideoSeen(bool success);
};

}  // namespace wisp
