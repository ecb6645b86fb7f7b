/*
 * Checks taps against a random order of button indices. StartGame draws the order, Update passes a
 * tapped collider to OnButtonPress, and that either advances currentIndex or clears the progress
 * through ResetAll. At the last position isPlaying goes false, which shuts out further taps while
 * WinSequence flashes the lights and then calls OnWinGame.
 */
#include "minigames/switch_memory_minigame.h"

#include <algorithm>

#include "minigames/switch_button_controller.h"
#include "minigames/tap_ray.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void SwitchMemoryMinigame::StartGame() {
  MinigameController::StartGame();
  BuildOrder();
}

// A random permutation of the button indices, drawn position by position.
void SwitchMemoryMinigame::BuildOrder() {
  const int n = static_cast<int>(buttons.size());
  auto taken = [this](int i) { return std::find(correctOrder.begin(), correctOrder.end(), i) != correctOrder.end(); };
  for (int position = 0; position < n; ++position) {
    int drawn = Random::Range(0, n);
    for (int redraw = 0; position > 0 && taken(drawn) && redraw < kRedraws; ++redraw) drawn = Random::Range(0, n);
    correctOrder.push_back(drawn);
  }
}

void SwitchMemoryMinigame::Update() {
  if (!isPlaying) return;
  if (Collider* hit = minigame_input::TappedCollider(layermask)) OnButtonPress(hit);
}

void SwitchMemoryMinigame::OnButtonPress(Collider* collider) {
  if (!collider) return;
  SwitchButtonController* button = collider->gameObject().GetComponentInParent<SwitchButtonController>();
  // A repeated tap on the last correct button is ignored; any earlier one counts as a wrong press.
  if (!button || button->index == lastIndex) return;
  ++currentIndex;
  // With the order 2, 0, 1, pressing 2 raises currentIndex from -1 to 0 and matches. Pressing 1
  // next raises it to 1, where 0 is expected, so ResetAll puts it back to -1.
  const bool correct = currentIndex < static_cast<int>(correctOrder.size()) && button->index == correctOrder[currentIndex];
  if (correct) {
    button->OnPress();
    lastIndex = button->index;
  } else {
    ResetAll();
  }
  if (currentIndex + 1 == static_cast<int>(buttons.size())) {
    isPlaying = false;
    StartSequence(WinSequence());
  }
}

void SwitchMemoryMinigame::ResetAll() {
  for (const Ref<SwitchButtonController>& b : buttons)
    if (SwitchButtonController* button = b.get()) button->Reset();
  currentIndex = -1;
  lastIndex = -2;
}

Sequence SwitchMemoryMinigame::WinSequence() {
  co_await Wait(kFlashStep);
  for (int step = 0; step < kFlashSteps; ++step) {
    // Steps 0, 2 and 4 show the win look and 1 and 3 the lit one, so the flashing ends on the win
    // look. With the first wait, OnWinGame comes after about 6 × 0.15 = 0.9 seconds.
    for (const Ref<SwitchButtonController>& b : buttons)
      if (SwitchButtonController* button = b.get()) button->SwitchWinMaterial(step % 2 == 0);
    co_await Wait(kFlashStep);
  }
  OnWinGame();
}

WISP_COMPONENT(SwitchMemoryMinigame, MinigameController) {
  t.Field("buttons", &SwitchMemoryMinigame::buttons);
  t.Field("layermask", &SwitchMemoryMinigame::layermask);
  t.Method("ResetAll", &SwitchMemoryMinigame::ResetAll);
}

}  // namespace wisp
