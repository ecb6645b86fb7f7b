/*
 * Moves the eyes and the hat with there-and-back tweens, each part optional. SuperScare switches
 * the eyes object on and leaves it on when the pop ends; OpenEyes is what switches it off again.
 */
#include "npc/emotion_giver.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void EmotionGiver::SuperScare() {
  if (Object* e = eyes.get()) {
    e->SetActive(true);
    DOLocalMoveY(e->transform(), kEyesY, kPopTime).SetThereAndBack().SetEase(Ease::OutBounce);
  }
  if (Object* h = hat.get()) DOLocalMoveX(h->transform(), kHatX, kPopTime).SetThereAndBack().SetEase(Ease::OutBounce);
}

void EmotionGiver::OpenEyes() {
  if (Object* e = eyes.get()) e->SetActive(false);
}

WISP_COMPONENT(EmotionGiver, Component) {
  t.Field("eyes", &EmotionGiver::eyes);
  t.Field("hat", &EmotionGiver::hat);
  t.Method("SuperScare", &EmotionGiver::SuperScare);
  t.Method("OpenEyes", &EmotionGiver::OpenEyes);
}

}  // namespace wisp
