// An authored path: moves its own object through waypoints, starting from where the object is
// when the path starts. Waypoints are in the space of the object's parent (world space for a
// root object), so a path moves with the level it belongs to. The path's tween targets the
// object: Tweens::Kill(object) stops it too.
#pragma once

#include <vector>

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class TweenPath : public Component {
 public:
  std::vector<Vec3> waypoints;           // parent space, after the start point
  float duration = 1;                    // seconds for one run along the whole path
  float delay = 0;                       // seconds before the first run
  Ease ease = kDefaultEase;
  int loops = 1;                         // runs; -1 runs forever
  LoopType loopType = LoopType::Restart;
  PathType pathType = PathType::Linear;
  bool closed = false;                   // ends back at the start point
  bool orientToPath = false;             // the object faces along the path
  bool autoPlay = true;                  // starts when the component starts
  EventList onComplete;                  // after the last run

  // Starts the path, or resumes it when paused. Starting again after DOKill begins a new path
  // from where the object then is.
  void DOPlay();
  void DOPause();
  // Stops the path where it is; its completion does not run.
  void DOKill();
  // Back to the start point and from the beginning (starting the path if there is none).
  void DORestart();

  // The running path tween (inactive when there is none).
  Tween tween() const { return tween_; }

  void Start() override;
  void OnDestroy() override;

 private:
  void Begin();
  Tween tween_;
};

}  // namespace wisp
