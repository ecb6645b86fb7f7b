/*
 * Builds a face from stretched spheres in two meshes, skin and features, and blends weighted
 * shapes into it. Build first places the parts, then sizes the offset tables, then fills in
 * offsets per shape for the parts it moves. BuiltInFace does this once and shares the result;
 * Blend reads a mesh and writes the deformed vertices to the caller's buffer.
 */
#include "platform/render/face_mesh.h"

#include <cmath>
#include <functional>

namespace wisp {

namespace {
constexpr int kShapes = BlendShapeRenderer::kFaceShapes;

struct Part {
  size_t first, count;
  Vec3 centre;
};

// Appends a sphere of the given radii at `centre`; returns where its vertices are.
Part AddBall(BlendedMesh& m, const Vec3& centre, const Vec3& radii) {
  static const MeshData sphere = BuildPrimitiveMesh(PrimitiveShape::Sphere);
  // Indices of the new ball count from here, since earlier parts already fill the vertex list.
  const auto base = static_cast<uint32_t>(m.rest.vertices.size());
  for (MeshVertex v : sphere.vertices) {
    // The factor 2 suits a source sphere of diameter 1, making `radii` true half-extents.
    v.position = centre + v.position * 2.0f * radii;
    // Normals divide by the radii where positions multiply, which keeps them perpendicular to the
    // stretched surface.
    v.normal = glm::normalize(v.normal / radii);
    v.smoothNormal = v.normal;
    m.rest.vertices.push_back(v);
  }
  for (uint32_t i : sphere.indices) m.rest.indices.push_back(base + i);
  return {base, sphere.vertices.size(), centre};
}

// Sets the offsets of one part for one shape from a rule on each vertex's rest position.
void Shape(BlendedMesh& m, int shape, const Part& part, const std::function<Vec3(const Vec3& p, const Vec3& c)>& rule) {
  // Offsets are assigned, not added: a second rule for the same part and shape would replace the
  // first.
  for (size_t i = part.first; i < part.first + part.count; ++i) m.shapeOffsets[shape][i] = rule(m.rest.vertices[i].position, part.centre);
}

FaceMesh Build() {
  FaceMesh f;
  // Skin. The face looks along −z, towards a camera in front of it.
  const Part head = AddBall(f.skin, {0, 0, 0}, {0.5f, 0.5f, 0.46f});
  const Part earL = AddBall(f.skin, {-0.5f, 0.02f, 0}, {0.08f, 0.14f, 0.08f});
  const Part earR = AddBall(f.skin, {0.5f, 0.02f, 0}, {0.08f, 0.14f, 0.08f});
  const Part nose = AddBall(f.skin, {0, -0.04f, -0.46f}, {0.07f, 0.07f, 0.07f});
  // Features.
  const Part eyeL = AddBall(f.features, {-0.17f, 0.12f, -0.42f}, {0.07f, 0.09f, 0.05f});
  const Part eyeR = AddBall(f.features, {0.17f, 0.12f, -0.42f}, {0.07f, 0.09f, 0.05f});
  const Part browL = AddBall(f.features, {-0.17f, 0.27f, -0.4f}, {0.1f, 0.025f, 0.04f});
  const Part browR = AddBall(f.features, {0.17f, 0.27f, -0.4f}, {0.1f, 0.025f, 0.04f});
  const Part mouth = AddBall(f.features, {0, -0.22f, -0.42f}, {0.16f, 0.035f, 0.05f});
  // Has to follow the last AddBall, as each shape needs one offset per vertex, and precede the
  // first Shape call. Vertices no rule touches keep a zero offset.
  for (BlendedMesh* m : {&f.skin, &f.features})
    m->shapeOffsets.assign(kShapes, std::vector<Vec3>(m->rest.vertices.size(), Vec3(0)));

  // With keep 0.1, the top of an eye 0.09 above its centre moves down 0.081 and ends 0.009 above
  // it.
  auto squash = [](float keep) { return [keep](const Vec3& p, const Vec3& c) { return Vec3(0, (c.y - p.y) * (1 - keep), 0); }; };
  // The offset adds to the rest position, so 1.4 makes a part 2.4 times its size at full weight.
  auto grow = [](float by) { return [by](const Vec3& p, const Vec3& c) { return (p - c) * by; }; };
  for (const Part& eye : {eyeL, eyeR}) Shape(f.features, 0, eye, squash(0.1f));                  // eyes closed
  for (const Part& brow : {browL, browR}) Shape(f.features, 1, brow, [](const Vec3&, const Vec3&) { return Vec3(0, 0.07f, 0); });
  Shape(f.skin, 2, head, [](const Vec3& p, const Vec3&) {                                          // cheeks puffed
    // Nonzero only on the front, below y = 0.1 and off the middle line. At (0.3, -0.2, -0.3) it is
    // 0.027, pushing x out by about 0.024.
    const float cheek = std::max(0.0f, -p.z) * std::max(0.0f, 0.1f - p.y) * std::abs(p.x);
    return Vec3(p.x, 0, 0) * cheek * 3.0f;
  });
  // A parabola about the mouth's centre: the middle stays put and the ends, 0.16 away, rise by
  // about 0.15.
  Shape(f.features, 3, mouth, [](const Vec3& p, const Vec3& c) { return Vec3(0, 6.0f * (p.x - c.x) * (p.x - c.x), 0); });   // smile
  // At full weight the mouth is 3.5 times as tall, its half-height going from 0.035 to 0.1225.
  Shape(f.features, 4, mouth, [](const Vec3& p, const Vec3& c) { return Vec3(0, (p.y - c.y) * 2.5f, 0); });              // open
  // The eyes move towards each other in x, one slightly down and the other slightly up.
  Shape(f.features, 5, eyeL, [](const Vec3&, const Vec3&) { return Vec3(0.06f, -0.02f, 0); });                            // dizzy
  Shape(f.features, 5, eyeR, [](const Vec3&, const Vec3&) { return Vec3(-0.06f, 0.02f, 0); });
  Shape(f.features, 6, mouth, [](const Vec3& p, const Vec3& c) { return Vec3(0, -6.0f * (p.x - c.x) * (p.x - c.x), 0); });  // frown
  for (const Part& ear : {earL, earR}) Shape(f.skin, 7, ear, grow(1.4f));                          // big ears
  Shape(f.skin, 8, nose, grow(1.6f));                                                              // big nose
  return f;
}
}  // namespace

const FaceMesh& BuiltInFace() {
  static const FaceMesh face = Build();
  return face;
}

void Blend(const BlendedMesh& mesh, const std::vector<float>& weights, std::vector<MeshVertex>& into) {
  // Starts again from rest on each call, so results do not pile up from frame to frame.
  into = mesh.rest.vertices;
  // Stops at the shorter list: missing weights count as zero and extra ones are ignored.
  for (size_t s = 0; s < mesh.shapeOffsets.size() && s < weights.size(); ++s) {
    const float w = weights[s] / 100.0f;
    if (w == 0) continue;
    const std::vector<Vec3>& offsets = mesh.shapeOffsets[s];
    // Shapes add up, so their order does not matter beyond rounding; weight 50 adds half an
    // offset. Only positions change, and normals stay as at rest.
    for (size_t i = 0; i < into.size(); ++i) into[i].position += w * offsets[i];
  }
}

}  // namespace wisp
