/*
 * Renders the scene's shadow casters into a square depth texture from the key light's point of
 * view. Init creates the program, texture and framebuffer and must succeed before Draw. Draw first
 * has Fit choose an orthographic view around the point the camera looks at, then draws the casters
 * with it. The resulting matrix, texel size and texture are read through the accessors, and they
 * belong together: each successful Draw replaces them.
 */
#include "platform/render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shaders.h"

namespace wisp {

namespace {
// The distance from the centre to the farthest corner of a built-in mesh, before scale.
float MeshRadius(PrimitiveShape s) {
  switch (s) {
    // Half the diagonal of the unit cube, sqrt(0.75) = 0.866, rounded up. The other values are
    // also rounded up so that no corner falls outside, such as sqrt(0.25 + 1) = 1.118 for the
    // cylinder.
    case PrimitiveShape::Box: return 0.87f;
    case PrimitiveShape::Sphere: return 0.5f;
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: return 1.12f;
    case PrimitiveShape::Plane: return 7.08f;
    case PrimitiveShape::Quad: return 0.71f;
  }
  return 1;
}

// The columns hold the scaled axes, so their lengths give the scale even when the object is
// rotated.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Where the camera looks: where its line of sight meets the ground (y = 0) when that is ahead
// and not far, else a point some way along it.
Vec3 FocusPoint(const FrameView& view) {
  // In a left-handed view matrix the third row is the camera's forward direction in world space.
  const Vec3 forward = Vec3(glm::row(view.view, 2));
  if (forward.y < -0.05f) {
    // An eye at height 5 looking with forward.y = -0.5 reaches the ground at t = 10. The test
    // above keeps near-level views from dividing by almost zero, and an eye below the ground gives
    // a negative t, which is refused.
    const float t = -view.eye.y / forward.y;
    if (t > 0 && t < 60) return view.eye + forward * t;
  }
  return view.eye + forward * 15.0f;
}
}  // namespace

bool ShadowPass::Init(std::string& error) {
  if (!shader_.Build(shaders::kShadow.name, shaders::kShadow.vertex, shaders::kShadow.fragment, error)) return false;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Comparison mode is what lets the world shader read this texture through a sampler2DShadow;
  // linear filtering then blends comparison results, not depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) error = "the shadow map framebuffer is incomplete";
  return ok;
}

void ShadowPass::Destroy() {
  shader_.Destroy();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  // Clearing the ids makes a second Destroy harmless to names that GL may have handed out again.
  fbo_ = depth_ = 0;
}

void ShadowPass::Fit(const FrameView& view, const Vec3& lightDir, const std::vector<ShadowCaster>& casters) {
  const Vec3 focus = FocusPoint(view);
  // An eye 10 units from the focus gives a radius of 13. The limits stop close views from
  // shrinking the map below 8 and far ones from spreading its texels too thin.
  const float radius = std::clamp(glm::distance(view.eye, focus) * 1.3f, 8.0f, 60.0f);
  // A light that is nearly vertical would be parallel to kUp, and the look-at matrix could not be
  // built from it.
  const Vec3 up = std::abs(lightDir.y) > 0.99f ? kForward : kUp;
  const Mat4 lightView = glm::lookAtLH(focus - lightDir * radius, focus, up);
  // The depth range covers every caster near the focus, so tall things outside still shade it.
  float nearZ = 0, farZ = 2 * radius;
  for (const ShadowCaster& c : casters) {
    const Vec3 centre = Vec3(c.world[3]);
    const float r = MeshRadius(c.shape) * MaxScale(c.world);
    const Vec3 p = Vec3(lightView * Vec4(centre, 1));
    // Light space has the focus at x = y = 0, so this skips casters whose bounding sphere lies
    // wholly beside the map.
    if (std::abs(p.x) - r > radius || std::abs(p.y) - r > radius) continue;
    nearZ = std::min(nearZ, p.z - r);
    farZ = std::max(farZ, p.z + r);
  }
  // Whole texels only, so the shadows stand still while the camera moves.
  texelWorld_ = 2 * radius / kSize;
  Vec3 origin = Vec3(lightView * Vec4(focus, 1));
  const Vec3 snapped = glm::floor(origin / texelWorld_) * texelWorld_;
  // The extra unit at both ends keeps geometry at the limits from being clipped. Depth runs from
  // -1 to 1 here, which the world shader maps to 0..1.
  const Mat4 ortho = glm::orthoLH_NO(snapped.x - radius, snapped.x + radius, snapped.y - radius, snapped.y + radius,
                                     nearZ - 1, farZ + 1);
  lightViewProj_ = ortho * lightView;
}

// Leaves its framebuffer and viewport set and blending and culling off, so the next pass must set
// its own.
bool ShadowPass::Draw(const FrameView& view, const SceneLighting& lighting, const std::vector<ShadowCaster>& casters,
                      const GpuMesh* meshes) {
  if (lighting.keyColor == Vec3(0)) return false;
  Fit(view, lighting.keyDirection, casters);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  // glClear leaves depth untouched while depth writes are masked, so this must come first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth away from the light, more on steep slopes, so lit surfaces do not shadow
  // themselves.
  glPolygonOffset(1.5f, 2.0f);
  shader_.Use();
  const GLint model = shader_.Location("uModel");
  shader_.Set("uLightViewProj", lightViewProj_);
  for (const ShadowCaster& c : casters) {
    glUniformMatrix4fv(model, 1, GL_FALSE, &c.world[0][0]);
    // The enum value is the index, so the array needs a mesh for each shape in enum order.
    meshes[static_cast<int>(c.shape)].Draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

}  // namespace wisp
