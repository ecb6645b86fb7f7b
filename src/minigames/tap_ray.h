// The minigames' tap: the primary pointer coming down this frame (the start of the first touch,
// or the left mouse button where the mouse stands in for a finger), and what a ray from the main
// camera through it hits.
#pragma once

namespace wisp {

class Collider;

namespace minigame_input {

inline constexpr float kTapReach = 25;  // world units a tap's ray reaches

bool TapStarted();
// The collider that a tap starting this frame hits on `layerMask`, or null.
Collider* TappedCollider(int layerMask);

}  // namespace minigame_input
}  // namespace wisp
