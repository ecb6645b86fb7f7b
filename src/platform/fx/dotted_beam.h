// A dotted beam from its own object to an end object: the ghost's link to the thing it can
// possess. Started without a time limit and stopped again; while it is on, dotPositions() gives
// the dots the renderer draws, `dotSpacing` apart from the start towards the end (the end object
// as it is at the moment of asking), drifting towards the end at `scrollSpeed`. With an
// `arcHeight` the beam bows upwards between its ends, so a link to something just behind the
// ghost, seen from behind, still shows above both.
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Object;

class DottedBeam : public Component {
 public:
  Ref<Object> endObject;
  float dotSpacing = 0.25f;   // world units between dots
  float dotSize = 0.08f;      // world units
  float scrollSpeed = 0;      // world units per second the dots drift towards the end
  float arcHeight = 0;        // world units the middle of the beam rises above the straight line
  Color color{1, 1, 1, 1};

  void StartBeam() { active_ = true; }
  void StopBeam() { active_ = false; }
  void SetEndObject(Object* end);
  // On between StartBeam and StopBeam.
  bool isActive() const { return active_; }

  // The dots, in world space: none while the beam is off, its object inactive, or its end gone.
  std::vector<Vec3> dotPositions() const;

  void Update() override;

 private:
  bool active_ = false;
  float scroll_ = 0;  // 0..dotSpacing
};

}  // namespace wisp
