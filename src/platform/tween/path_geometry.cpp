/*
 * Joins points by straight or Catmull-Rom segments and finds positions on them by travelled
 * distance. Build comes first and fills a table of samples, each with its segment, parameter and
 * running distance. PointAt searches that table to turn a distance back into a segment and
 * parameter, and DirectionAt compares two nearby PointAt results.
 */
#include "platform/tween/path_geometry.h"

#include <algorithm>

#include "platform/tween/tween.h"

namespace wisp {

namespace {
constexpr int kSplineSamplesPerSegment = 16;

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only bend the curve between them.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}
}  // namespace

int PathGeometry::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  // Closing adds the segment from the last point to the first: 4 points give 4 segments instead of
  // 3.
  return closed_ ? n : n - 1;
}

Vec3 PathGeometry::SegmentPoint(int segment, float u) const {
  const int n = static_cast<int>(points_.size());
  auto at = [&](int i) -> Vec3 {
    // % keeps the sign in C++, so the second step lifts negatives: with n = 4, index -1 becomes 3.
    if (closed_) return points_[((i % n) + n) % n];
    if (i < 0) return 2.0f * points_[0] - points_[1];  // mirrored ends keep the spline straight there
    if (i >= n) return 2.0f * points_[n - 1] - points_[n - 2];
    return points_[i];
  };
  const Vec3 a = at(segment), b = at(segment + 1);
  if (!spline_) return a + (b - a) * u;
  return CatmullRom(at(segment - 1), a, b, at(segment + 2), u);
}

void PathGeometry::Build(std::vector<Vec3> points, PathType type, bool closed) {
  points_ = std::move(points);
  spline_ = type == PathType::CatmullRom;
  closed_ = closed;
  samples_.clear();
  length_ = 0;
  const int segments = segmentCount();
  if (segments == 0) return;
  // One chord measures a straight segment exactly. A spline segment is summed from 16 chords, so
  // its length is an approximation.
  const int perSegment = spline_ ? kSplineSamplesPerSegment : 1;
  samples_.reserve(segments * perSegment + 1);
  // The zero sample gives every later one a predecessor to interpolate from.
  samples_.push_back({0, 0, 0});
  Vec3 last = points_[0];
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= perSegment; ++k) {
      const float u = static_cast<float>(k) / perSegment;
      const Vec3 p = SegmentPoint(s, u);
      length_ += glm::length(p - last);
      samples_.push_back({s, u, length_});
      last = p;
    }
  }
}

Vec3 PathGeometry::PointAt(float fraction) const {
  if (points_.empty()) return Vec3(0);
  if (samples_.size() < 2 || length_ <= 0) return points_[0];  // a single point, or all in one place
  const float d = std::clamp(fraction, 0.0f, 1.0f) * length_;
  // The first sample at or past d; the point lies between it and the one before.
  auto hi = std::lower_bound(samples_.begin() + 1, samples_.end(), d,
                             [](const Sample& s, float dist) { return s.distance < dist; });
  if (hi == samples_.end()) hi = samples_.end() - 1;
  const Sample& b = *hi;
  const Sample& a = *(hi - 1);
  const float span = b.distance - a.distance;
  // With samples at distances 2 and 4, d = 3 gives w = 0.5. Repeated points make the span 0, and
  // the later sample is taken instead of dividing by it.
  const float w = span > 0 ? (d - a.distance) / span : 1;
  const float ua = a.segment == b.segment ? a.u : 0;  // a sample ending the previous segment starts this one
  return SegmentPoint(b.segment, ua + (b.u - ua) * w);
}

Vec3 PathGeometry::DirectionAt(float fraction) const {
  if (length_ <= 0) return Vec3(0);
  constexpr float kStep = 0.001f;
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Near the end the pair shifts back to 0.999 and 1; otherwise both would clamp to the same point
  // and give no direction.
  const float a = std::min(f, 1 - kStep), b = a + kStep;
  const Vec3 d = PointAt(b) - PointAt(a);
  const float len = glm::length(d);
  return len > 0 ? d / len : Vec3(0);
}

}  // namespace wisp
