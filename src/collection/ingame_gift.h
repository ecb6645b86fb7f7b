// A gift box in a level. When the ghost touches it the lid opens and, a second later, OnGiftOpened
// runs (normally DisplayGiftContent): the ghost is frozen under the gift camera, an accessory is
// tried on at once, and the HUD's gift panel offers the item for a rewarded video. Accepted, the
// item is unlocked, made current and saved (a skin re-dresses the ghost); declined, the preview
// comes off. Either way the ghost moves again 0.75 s later. The box opens once per level run.
#pragma once

#include <string>

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/time/sequence.h"

namespace wisp {

class Collider;

class IngameGift : public Component {
 public:
  static constexpr float kOpenDelay = 1;         // seconds from the lid's start to OnGiftOpened
  static constexpr float kReleaseDelay = 0.75f;  // seconds from the choice until the ghost moves
  static constexpr float kTurnDuration = 0.2f;
  static constexpr float kLidDuration = 0.5f;
  static constexpr float kInterstitialDelay = 20;  // seconds added after an accepted gift

  std::string giftId;  // the catalogue itemID inside
  bool isSkin = false;
  Ref<Object> openLidTween;        // the lid; opening turns it to lidOpenAngles
  Vec3 lidOpenAngles{-110, 0, 0};  // the lid's local Euler degrees once open
  Ref<Object> skinCam;             // frames the ghost while the offer is up
  Ref<Object> playerPosOnPreview;  // optional: where the ghost stands for an accessory preview
  EventList OnGiftOpened;
  EventList OnGiftSuccess;

  // ---- run time ----
  bool alreadyTriggered = false;

  void OnTriggerEnter(Collider& other) override;
  void DisplayGiftContent();
  void OnChoose(bool videoSeen);

 private:
  Sequence OpenThenPresent();
  Sequence ReleaseGhostLater();
  void OnAcceptGift();
  void OnRejectGift();
  void ShowSkinCam(bool show);
};

}  // namespace wisp
