// The shape of a path through points: straight segments or a Catmull-Rom spline through every
// point, open or closed, measured so that a fraction of the path is a fraction of its length.
#pragma once

#include <vector>

#include "platform/math/types.h"

namespace wisp {

enum class PathType;

class PathGeometry {
 public:
  // `points` include the start. A closed path returns to the first point.
  void Build(std::vector<Vec3> points, PathType type, bool closed);

  // The point at `fraction` of the length (clamped to [0, 1]).
  Vec3 PointAt(float fraction) const;
  // The direction of travel at `fraction` (unit length; zero on an empty path).
  Vec3 DirectionAt(float fraction) const;
  float length() const { return length_; }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  Vec3 SegmentPoint(int segment, float u) const;
  int segmentCount() const;

  struct Sample {
    int segment;
    float u;         // parameter within the segment
    float distance;  // along the path from the start
  };
  std::vector<Vec3> points_;
  std::vector<Sample> samples_;
  bool spline_ = false;
  bool closed_ = false;
  float length_ = 0;
};

}  // namespace wisp
