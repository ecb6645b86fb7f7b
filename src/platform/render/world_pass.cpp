/*
 * Draws the 3D scene: solid shapes, then blend-shape faces, then see-through shapes, with single
 * shapes and outlines on request. Collect comes first in a frame, as it stores the view and sorts
 * the scene's renderers into lists. Begin then uploads the frame's uniforms using that view, and
 * DrawScene walks the lists. Values that change per draw pass through SetSurface, using locations
 * looked up in Init. DrawShape relies on the uniforms Begin left in the same program, while
 * DrawOutline uses its own program and sets everything it needs.
 */
#include "platform/render/world_pass.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/blend_shape_renderer.h"
#include "platform/render/face_mesh.h"
#include "platform/render/color_space.h"
#include "platform/render/shaders.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace {
// Init builds one mesh for each shape listed here. The slot in meshes_ is the enum's value, so the
// order of this list does not matter.
constexpr PrimitiveShape kShapes[] = {PrimitiveShape::Box,      PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                      PrimitiveShape::Cylinder, PrimitiveShape::Plane,  PrimitiveShape::Quad};

constexpr int kPictureUnit = 2;  // texture unit of shape pictures (1 is the shadow map)

bool IsFlat(PrimitiveShape s) { return s == PrimitiveShape::Plane || s == PrimitiveShape::Quad; }

// Meshes are wound counter-clockwise seen from outside, and the left-handed view and projection
// keep handedness, so outside faces reach the screen clockwise. A mirroring matrix turns that.
void SetFrontFace(const Mat4& world) { glFrontFace(glm::determinant(glm::mat3(world)) < 0 ? GL_CCW : GL_CW); }

// The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale of
// (2, 1, 1) gives a diagonal of (0.5, 1, 1). The result is not unit length, and the matrix must be
// invertible, so no axis may be scaled to zero.
glm::mat3 NormalMatrix(const Mat4& world) { return glm::transpose(glm::inverse(glm::mat3(world))); }

Vec3 LinearRgb(const Color& c) { return SrgbToLinear(Vec3(c.r, c.g, c.b)); }

// The light on open ground from the scene's sky and key light, the key at the default light's
// brightness: the exposure turns it to white, so ground shows its authored colour under any tint,
// while a dimmed or switched-off light still darkens the scene.
Vec3 GroundExposure(const SceneLighting& l, const RenderSettings& s) {
  // Wrapped diffuse light on a surface facing straight up. With a wrap of 0.5, light pointing
  // straight down gives 1.5 / 1.5 = 1, and level light gives 0.5 / 1.5, about 0.33.
  const float facing = std::clamp((-l.keyDirection.y + s.wrap) / (1 + s.wrap), 0.0f, 1.0f);
  const Vec3 standard = SrgbToLinear(kDefaultKeyColor);
  const float keyLuminance = Luminance(l.keyColor);
  // Keeps the key's tint but gives it the default light's luminance. A key at half that luminance
  // is doubled here, so the exposure does not make up for the dimming. Near black the division
  // would blow up, so the default colour is used instead.
  const Vec3 key = keyLuminance > 1e-4f ? l.keyColor * (Luminance(standard) / keyLuminance) : standard;
  return ExposureFor(l.skyAmbient * s.ambientStrength + key * (s.keyStrength * facing));
}

}  // namespace

bool WorldPass::Init(std::string& error) {
  if (!world_.Build(shaders::kWorld.name, shaders::kWorld.vertex, shaders::kWorld.fragment, error)) return false;
  if (!outline_.Build(shaders::kOutline.name, shaders::kOutline.vertex, shaders::kOutline.fragment, error)) return false;
  for (PrimitiveShape s : kShapes) meshes_[static_cast<int>(s)].Upload(BuildPrimitiveMesh(s));
  // The rest shapes only fill the buffers at the start; DrawFaces overwrites the vertices for
  // every face it draws.
  faceSkin_.Upload(BuiltInFace().skin.rest, true);
  faceFeatures_.Upload(BuiltInFace().features.rest, true);
  // Filled by position, so the order here must match the order of the fields in at_.
  at_ = {world_.Location("uModel"),     world_.Location("uNormalMatrix"), world_.Location("uColor"),
         world_.Location("uEmissive"),  world_.Location("uIntensity"),    world_.Location("uTextured"),
         world_.Location("uTexRect"),   world_.Location("uTexOffset"),    world_.Location("uOwnRim")};
  return true;
}

void WorldPass::Destroy() {
  world_.Destroy();
  outline_.Destroy();
  for (GpuMesh& m : meshes_) m.Destroy();
  faceSkin_.Destroy();
  faceFeatures_.Destroy();
  textures_.Destroy();
}

void WorldPass::SetWorldUniforms(const SceneLighting& l, const RenderSettings& s) {
  world_.Use();
  world_.Set("uViewProj", view_.projection * view_.view);
  world_.Set("uCameraPos", view_.eye);
  world_.Set("uKeyDir", l.keyDirection);
  world_.Set("uKeyColor", l.keyColor);
  world_.Set("uSkyAmbient", l.skyAmbient * s.ambientStrength);
  world_.Set("uGroundAmbient", l.groundAmbient * s.ambientStrength);
  world_.Set("uFogColor", LinearRgb(view_.sky));
  world_.Set("uExposure", GroundExposure(l, s));
  world_.Set("uFogDensity", s.fogDensity);
  world_.Set("uWrap", s.wrap);
  world_.Set("uRim", s.rim);
  world_.Set("uSpecular", s.specular);
  world_.Set("uKeyStrength", s.keyStrength);
  const int count = static_cast<int>(l.points.size());
  world_.Set("uPointCount", count);
  // Each uniform array takes tightly packed values of one type, so the point lights are split into
  // three parallel arrays, where index i is the same light.
  std::vector<Vec3> positions, colors;
  std::vector<float> ranges;
  for (const PointLightInfo& p : l.points) {
    positions.push_back(p.position);
    colors.push_back(p.color);
    ranges.push_back(p.range);
  }
  // With no lights, positions[0] would not exist; uPointCount is already 0 by then.
  if (count > 0) {
    glUniform3fv(world_.Location("uPointPos"), count, glm::value_ptr(positions[0]));
    glUniform3fv(world_.Location("uPointColor"), count, glm::value_ptr(colors[0]));
    glUniform1fv(world_.Location("uPointRange"), count, ranges.data());
  }
}

void WorldPass::SetShadowUniforms(const ShadowPass* shadows, const RenderSettings& s) {
  world_.Set("uShadowOn", shadows ? 1.0f : 0.0f);
  world_.Set("uShadowStrength", s.shadowStrength);
  // Both samplers get their units before the early return, so they do not share the default unit 0
  // when shadows are off.
  world_.Set("uShadowMap", 1);
  world_.Set("uTexture", kPictureUnit);
  if (!shadows) return;
  world_.Set("uLightViewProj", shadows->lightViewProjection());
  // The offset grows with the size of a shadow texel in the world: a texel 0.02 wide gives 0.03.
  world_.Set("uShadowOffset", shadows->texelWorldSize() * 1.5f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows->texture());
  glActiveTexture(GL_TEXTURE0);
}

void WorldPass::Begin(const SceneLighting& lighting, const RenderSettings& settings, const ShadowPass* shadows) {
  SetWorldUniforms(lighting, settings);
  SetShadowUniforms(shadows, settings);
}

void WorldPass::Collect(const FrameView& view) {
  view_ = view;
  // The lists hold plain pointers to scene components, which must stay alive until the frame's
  // drawing is done.
  opaque_.clear();
  seeThrough_.clear();
  casters_.clear();
  // The third row of the view matrix is the camera's z axis in world space. The view is
  // left-handed, so it points forward, and a shape 5 units ahead of the eye gets depth 5.
  const Vec3 forward = glm::vec3(glm::row(view_.view, 2));
  for (const ShapeRenderer* s : SceneManager::Get().FindObjectsOfType<ShapeRenderer>()) {
    if (!s->enabled() || s->color.a <= 0) continue;
    const Mat4 world = s->drawMatrix();
    // Measured to the matrix's translation, that is the shape's origin and not its nearest point.
    const float depth = glm::dot(Vec3(world[3]) - view_.eye, forward);
    (s->color.a < 1 ? seeThrough_ : opaque_).push_back({s, world, depth});
    // See-through shapes are left out and cast no shadow, whatever their castShadows says.
    if (s->castShadows && s->color.a >= 1) casters_.push_back({s->shape, world});
  }
  // Groups equal meshes together. The depth test makes the order of solid shapes irrelevant to the
  // picture.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.shape->shape < b.shape->shape; });
  faces_.clear();
  for (const BlendShapeRenderer* f : SceneManager::Get().FindObjectsOfType<BlendShapeRenderer>())
    if (f->enabled()) faces_.push_back(f);
  // Farthest first, because blending needs what lies behind to be drawn already. A stable sort
  // keeps shapes of equal depth in the order they were found.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

// Writes every per-draw uniform, even at its default, so nothing carries over from the previous
// draw. The glUniform calls act on the program in use, so world_ must be in use before this is
// called.
void WorldPass::SetSurface(const Mat4& world, const Color& color, bool emissive, const Look& look) {
  glUniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(world));
  glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, glm::value_ptr(NormalMatrix(world)));
  const Vec3 linear = LinearRgb(color);
  glUniform4f(at_.color, linear.x, linear.y, linear.z, color.a);
  glUniform1f(at_.emissive, emissive ? 1.0f : 0.0f);
  glUniform1f(at_.intensity, look.intensity);
  glUniform1f(at_.textured, look.texture ? 1.0f : 0.0f);
  glUniform4f(at_.texRect, look.rect.x, look.rect.y, look.rect.z, look.rect.w);
  glUniform2f(at_.texOffset, look.offset.x, look.offset.y);
  const Vec3 rim = LinearRgb(look.rim);
  glUniform4f(at_.rim, rim.x, rim.y, rim.z, std::clamp(look.rim.a, 0.0f, 1.0f));
  if (look.texture) {
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, look.texture);
    glActiveTexture(GL_TEXTURE0);
  }
  SetFrontFace(world);
}

void WorldPass::Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive, const Look& look) {
  SetSurface(world, color, emissive, look);
  // Flat shapes are drawn with culling off so they can be seen from both sides. Either way the
  // state is set anew for each draw.
  if (IsFlat(shape)) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  Mesh(shape).Draw();
}

void WorldPass::Draw(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive) {
  Draw(shape, world, color, emissive, Look());
}

void WorldPass::DrawItem(const Item& item) {
  const ShapeRenderer& s = *item.shape;
  Look look;
  look.intensity = s.intensity;
  look.texture = s.texture.empty() ? 0 : textures_.Get(s.texture);
  look.rect = s.textureRect;
  look.offset = s.textureOffset;
  // The rim's alpha slot carries its strength, which SetSurface clamps to 0 to 1.
  look.rim = {s.rimColor.r, s.rimColor.g, s.rimColor.b, s.rimStrength};
  Draw(s.shape, item.world, s.color, s.emissive, look);
}

void WorldPass::DrawFaces() {
  glEnable(GL_CULL_FACE);
  // The faces share blended_ and one buffer per part, so blending, upload and draw must finish for
  // one face before the next overwrites them.
  for (const BlendShapeRenderer* face : faces_) {
    const Mat4 world = face->drawMatrix();
    Blend(BuiltInFace().skin, face->blendShapeWeights, blended_);
    faceSkin_.UpdateVertices(blended_);
    SetSurface(world, face->color, false, Look());
    faceSkin_.Draw();
    Blend(BuiltInFace().features, face->blendShapeWeights, blended_);
    faceFeatures_.UpdateVertices(blended_);
    SetSurface(world, face->featureColor, false, Look());
    faceFeatures_.Draw();
  }
}

void WorldPass::DrawScene() {
  world_.Use();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const Item& i : opaque_) DrawItem(i);
  DrawFaces();
  EnableBlendOver();
  // See-through shapes are still hidden by solid ones in front, but do not write depth, so they
  // cannot block one another.
  glDepthMask(GL_FALSE);
  for (const Item& i : seeThrough_) DrawItem(i);
  // Depth writes must come back on: the mask also governs clearing, so the next depth clear would
  // otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldPass::DrawShape(PrimitiveShape shape, const Mat4& world, const Color& color, bool emissive) {
  world_.Use();
  glEnable(GL_DEPTH_TEST);
  const bool blend = color.a < 1;
  if (blend) {
    EnableBlendOver();
  }
  Draw(shape, world, color, emissive);
  if (blend) glDisable(GL_BLEND);
}

void WorldPass::DrawOutline(PrimitiveShape shape, const Mat4& world, const Color& color, float widthPixels) {
  outline_.Use();
  outline_.Set("uModel", world);
  outline_.Set("uViewProj", view_.projection * view_.view);
  outline_.Set("uNormalMatrix", NormalMatrix(world));
  outline_.Set("uViewport", Vec2(view_.width, view_.height));
  outline_.Set("uWidth", widthPixels);
  // The colour goes in as authored, without the conversion to linear light that SetSurface makes.
  outline_.Set("uColor", Vec4(color.r, color.g, color.b, color.a));
  glEnable(GL_DEPTH_TEST);
  // Only the far side of the widened hull shows, as a rim around the shape drawn in front of it.
  SetFrontFace(world);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  const bool blend = color.a < 1;
  if (blend) {
    EnableBlendOver();
  }
  Mesh(shape).Draw();
  if (blend) glDisable(GL_BLEND);
  // Draw and DrawFaces enable culling without naming a side, so they depend on GL_BACK being
  // restored here.
  glCullFace(GL_BACK);
}

}  // namespace wisp
