/*
 * Runs a gift as a chain of steps joined by waits, an event and a callback: touch, lid, offer,
 * answer, release. DisplayGiftContent switches off the joystick and the ghost's movement and
 * switches on the camera, so both OnAcceptGift and OnRejectGift have to undo all three, the freeze
 * last through ReleaseGhostLater. Each step looks up the current ghost again instead of keeping it
 * across a wait or a video, and skips its ghost part when there is none.
 */
#include "collection/ingame_gift.h"

#include "collection/ingame_gift_ui_controller.h"
#include "core/game_data_manager.h"
#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "core/services_kit.h"

namespace wisp {

namespace {
// Stops both walking and possession; every call with true needs a later one with false.
void Freeze(GhostCharacter& ghost, bool frozen) {
  if (CharacterPlayerMovement* walk = ghost.movement.get()) walk->DisableMovement(frozen);
  ghost.DisablePossession(frozen);
}

// Makes `item` the only current one of its list and unlocks it.
template <class Item>
void MakeCurrent(std::vector<Item>& list, Item& item) {
  for (Item& other : list)
    if (other.isCurrent) {
      other.isCurrent = false;
      break;  // callers keep at most one current; the first is the one the game wears
    }
  // Set after the loop, so an item that was already current is cleared and then marked again.
  // `item` must be an element of `list`, not a copy, or the catalogue would not change.
  item.isCurrent = true;
  item.isUnlocked = true;
}
}  // namespace

void IngameGift::OnTriggerEnter(Collider& other) {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  // Only the collider the ghost itself reports counts. The flag is set before the sequence starts,
  // so touching the box again while it opens does not start a second one.
  if (!ghost || ghost->GetCollider() != &other || alreadyTriggered) return;
  alreadyTriggered = true;
  StartSequence(OpenThenPresent());
}

Sequence IngameGift::OpenThenPresent() {
  // The lid's turn is not awaited: it takes 0.5 of the 1 second below, so the lid has been still
  // for half a second when the event runs.
  if (Object* lid = openLidTween.get()) DOLocalRotate(lid->transform(), lidOpenAngles, kLidDuration).SetEase(Ease::OutBack);
  co_await Wait(kOpenDelay);
  OnGiftOpened.Invoke();
}

void IngameGift::ShowSkinCam(bool show) {
  if (Object* cam = skinCam.get()) cam->SetActive(show);
}

void IngameGift::DisplayGiftContent() {
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  LevelSession::EnableJoystick(false);
  ShowSkinCam(true);
  if (ghost) Freeze(*ghost, true);
  // Only an accessory is tried on. The ghost jumps to the preview spot at once but turns there
  // over 0.2 seconds.
  if (!isSkin && ghost) {
    ghost->ActivatePreviewAccessory(giftId);
    if (Object* spot = playerPosOnPreview.get()) {
      ghost->transform().SetPosition(spot->transform().position());
      DORotateQuaternion(ghost->transform(), spot->transform().rotation(), kTurnDuration);
    }
  }
  IngameGiftUIController* panel = IngameGiftUIController::OfHUD();
  // With no panel nobody could answer, and the ghost would stay frozen with the joystick off;
  // declining at once undoes both.
  if (!panel) {
    Log::Warning("gift \"" + gameObject().name() + "\": the HUD has no ingameGiftUIController; the gift is declined");
    OnChoose(false);
    return;
  }
  // The answer may come after a long video, so the callback checks that the gift still exists.
  Ref<IngameGift> self(this);
  panel->ShowGiftOption(
      [self](bool videoSeen) {
        if (IngameGift* gift = self.get()) gift->OnChoose(videoSeen);
      },
      isSkin);
  GameDataManager* catalogue = GameDataManager::get();
  // The cast gives both branches a common type, since skins and accessories are different records.
  // An unknown id gives null and so no icon.
  const ItemData* item = !catalogue ? nullptr
                         : isSkin   ? static_cast<const ItemData*>(catalogue->GetSkinByID(giftId))
                                    : catalogue->GetItemByID(giftId);
  panel->ShowGiftIcon(item ? item->Icon : "");
}

void IngameGift::OnChoose(bool videoSeen) {
  if (videoSeen) OnAcceptGift();
  else OnRejectGift();
}

void IngameGift::OnAcceptGift() {
  LevelSession::EnableJoystick(true);
  ShowSkinCam(false);
  // Listeners run before the catalogue changes, so they still see the previous item as current.
  OnGiftSuccess.Invoke();
  GameDataManager* data = GameDataManager::get();
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  if (isSkin) {
    if (SkinItemData* skin = data->GetSkinByID(giftId)) {
      MakeCurrent(data->skinsList, *skin);
      if (ghost) ghost->ReplaceSkin();
    } else {
      Log::Warning("gift \"" + gameObject().name() + "\": giftId \"" + giftId + "\" names no skin of the catalogue");
    }
  } else if (AccessoryItemData* accessory = data->GetItemByID(giftId)) {
    // The ghost needs no new dressing here: the preview from DisplayGiftContent simply stays on,
    // as only a refusal removes it.
    MakeCurrent(data->accessoryList, *accessory);
  } else {
    Log::Warning("gift \"" + gameObject().name() + "\": giftId \"" + giftId + "\" names no accessory of the catalogue");
  }
  data->SaveItems();
  StartSequence(ReleaseGhostLater());
  if (ServicesKit* kit = ServicesKit::instance()) kit->AddInterstitialDelay(kInterstitialDelay);
}

void IngameGift::OnRejectGift() {
  LevelSession::EnableJoystick(true);
  StartSequence(ReleaseGhostLater());
  ShowSkinCam(false);
  if (!isSkin)
    if (GhostCharacter* ghost = LevelSession::CurrentGhost()) ghost->DisablePreviewAccessory();
}

Sequence IngameGift::ReleaseGhostLater() {
  co_await Wait(kReleaseDelay);
  if (GhostCharacter* ghost = LevelSession::CurrentGhost()) Freeze(*ghost, false);
}

// alreadyTriggered is not registered, so a new instance starts with it false.
WISP_COMPONENT(IngameGift, Component) {
  t.Field("giftId", &IngameGift::giftId);
  t.Field("isSkin", &IngameGift::isSkin);
  t.Field("openLidTween", &IngameGift::openLidTween);
  t.Field("lidOpenAngles", &IngameGift::lidOpenAngles);
  t.Field("skinCam", &IngameGift::skinCam);
  t.Field("playerPosOnPreview", &IngameGift::playerPosOnPreview);
  t.Field("OnGiftOpened", &IngameGift::OnGiftOpened);
  t.Field("OnGiftSuccess", &IngameGift::OnGiftSuccess);
  t.Method("DisplayGiftContent", &IngameGift::DisplayGiftContent);
  t.Method("OnChoose", &IngameGift::OnChoose);
}

}  // namespace wisp
