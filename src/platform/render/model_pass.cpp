/*
 * Draws the scene's glTF models twice a frame, into the key light's shadow map and into the lit
 * world image. Init must succeed first; then, each frame, Collect lists the models to draw and
 * uploads new ones, and DrawShadows and Draw walk that list through DrawItem. The list holds raw
 * pointers to renderers and models, so it must be collected afresh before drawing once any of them
 * may have gone.
 */
#include "platform/render/model_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/color_space.h"
#include "platform/render/model_renderer.h"
#include "platform/render/model_shaders.h"
#include "platform/render/shaders.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace wisp {

namespace {

constexpr int kPictureUnit = 2;  // as the world pass's shape pictures (1 is the shadow map)
constexpr int kMorphUnit = 3;

// Mirroring matrices turn triangles over (see the world pass).
void SetFrontFace(const Mat4& world) { glFrontFace(glm::determinant(glm::mat3(world)) < 0 ? GL_CCW : GL_CW); }

// The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale of
// (2, 1, 1) multiplies normals by (0.5, 1, 1). The shader normalizes afterwards where it needs
// unit length.
glm::mat3 NormalMatrix(const Mat4& world) { return glm::transpose(glm::inverse(glm::mat3(world))); }

// The material's colour (linear, as glTF gives it) times the renderer's tint (authored in sRGB).
Vec4 SurfaceColor(const ModelMaterial* m, const Color& tint) {
  // A primitive without a material counts as opaque white, so the tint alone colours it.
  const Vec4 base = m ? m->baseColor : Vec4(1);
  const Vec3 t = SrgbToLinear(Vec3(tint.r, tint.g, tint.b));
  return Vec4(Vec3(base) * t, base.w * tint.a);
}

}  // namespace

// The names handed to `copy_` are the uniforms this pass sets for itself, in Draw or per mesh in
// DrawItem. A uniform newly set there belongs in this list too.
ModelPass::ModelPass()
    : copy_({"uModel", "uNormalMatrix", "uColor", "uEmissive", "uIntensity", "uTextured", "uTexRect", "uTexOffset",
             "uOwnRim"}) {}

bool ModelPass::Init(std::string& error) {
  const std::string vertex = shaders::ModelVertexSource();
  if (!lit_.Build("model", vertex.c_str(), shaders::kWorld.fragment, error)) return false;
  if (!shadow_.Build("model shadow", vertex.c_str(), shaders::kShadow.fragment, error)) return false;
  // Uniform locations exist only once a program is linked, so both lookups wait until both builds
  // have succeeded.
  litAt_ = std::make_unique<MeshUniforms>(lit_);
  shadowAt_ = std::make_unique<MeshUniforms>(shadow_);
  glGenTextures(1, &noMorphs_);
  glBindTexture(GL_TEXTURE_2D, noMorphs_);
  // One zero texel keeps a complete float texture on the morph unit for primitives without
  // targets, although the shader's loop then stops before reading it.
  const float zero[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, zero);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void ModelPass::Destroy() {
  lit_.Destroy();
  shadow_.Destroy();
  litAt_.reset();
  shadowAt_.reset();
  if (noMorphs_) glDeleteTextures(1, &noMorphs_);
  noMorphs_ = 0;
  // Dropping the entries runs each GpuModel's destructor, which deletes GL objects, so the context
  // must still be current here.
  uploaded_.clear();
}

const GpuModel* ModelPass::Upload(const std::shared_ptr<const Model>& model) {
  // A model not seen before gets an empty entry here, filled below. Renderers that share a model
  // share its buffers, and the weak pointer lets the model die when its last user lets go.
  Uploaded& u = uploaded_[model.get()];
  if (!u.gpu) {
    u.model = model;
    u.gpu = std::make_unique<GpuModel>();
    u.gpu->Upload(*model);
  }
  return u.gpu.get();
}

void ModelPass::Collect() {
  items_.clear();
  // Runs before any upload, so a new model that happens to get a dead one's address can't be
  // handed the dead one's buffers.
  std::erase_if(uploaded_, [](const auto& entry) { return entry.second.model.expired(); });  // models no one keeps
  for (const ModelRenderer* r : SceneManager::Get().FindObjectsOfType<ModelRenderer>()) {
    const std::shared_ptr<const Model>& model = r->loadedModel();
    if (!r->enabled() || !model || r->color.a <= 0) continue;
    // A tint alpha of 0.5 marks the whole model as see-through, which moves it to the blended half
    // of Draw and out of the shadow map. The material's own alpha has no say in this.
    items_.push_back({r, model.get(), Upload(model), r->color.a < 1});
  }
}

ModelPass::MeshUniforms::MeshUniforms(const Shader& program)
    : model(program.Location("uModel")),
      skinned(program.Location("uSkinned")),
      morphCount(program.Location("uMorphCount")),
      vertexCount(program.Location("uVertexCount")),
      morphWeights(program.Location("uMorphWeights")),
      joints(program.Location("uJoints")),
      normalMatrix(program.Location("uNormalMatrix")),
      color(program.Location("uColor")),
      rim(program.Location("uOwnRim")),
      textured(program.Location("uTextured")) {}

// Fills the joint matrices for one skin. The inverse bind matrix takes a vertex from the mesh's
// bind pose into the joint's own space, and the joint's present world matrix carries it on into
// the world.
bool ModelPass::SetJoints(GLint at, const ModelRenderer& r, const ModelSkin& skin) {
  joints_.resize(skin.joints.size());
  for (size_t j = 0; j < skin.joints.size(); ++j) {
    const Transform* t = r.NodeTransform(skin.joints[j]);
    if (!t) return false;
    joints_[j] = t->localToWorldMatrix() * skin.inverseBind[j];
  }
  glUniformMatrix4fv(at, static_cast<GLsizei>(joints_.size()), GL_FALSE, glm::value_ptr(joints_[0]));
  return true;
}

void ModelPass::DrawItem(const MeshUniforms& at, const Item& item, bool lit) {
  const Model& model = *item.model;
  const ModelRenderer& r = *item.renderer;
  Vec4 weights[kMaxMorphTargets / 4];
  // Weights of 0..100 become 0..1, packed four to a vector: weight 5 at 50 lands in weights[1][1]
  // as 0.5. Indices past the renderer's list read as 0.
  for (int i = 0; i < kMaxMorphTargets; ++i) weights[i / 4][i % 4] = r.GetBlendShapeWeight(i) / 100.0f;
  glUniform4fv(at.morphWeights, kMaxMorphTargets / 4, glm::value_ptr(weights[0]));
  for (size_t n = 0; n < model.nodes.size(); ++n) {
    const ModelNode& node = model.nodes[n];
    // Null for a node without a mesh as well as for one whose object is gone; both are skipped.
    const Transform* t = node.mesh >= 0 ? r.NodeTransform(static_cast<int>(n)) : nullptr;
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    const ModelMesh& mesh = model.meshes[static_cast<size_t>(node.mesh)];
    for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
      const ModelPrimitive& p = mesh.primitives[pi];
      const bool skinned = node.skin >= 0 && p.skinned();
      if (skinned && !SetJoints(at.joints, r, model.skins[static_cast<size_t>(node.skin)])) continue;
      // Skinned vertices come out of the joint matrices in world space.
      const Mat4 world = skinned ? Mat4(1) : t->localToWorldMatrix();
      glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(world));
      glUniform1i(at.skinned, skinned ? 1 : 0);
      const GpuPrimitive& g = item.gpu->primitive(node.mesh, static_cast<int>(pi));
      glUniform1i(at.morphCount, g.targetCount);
      glUniform1i(at.vertexCount, g.vertexCount);
      glActiveTexture(GL_TEXTURE0 + kMorphUnit);
      glBindTexture(GL_TEXTURE_2D, g.morphs ? g.morphs : noMorphs_);
      const ModelMaterial* material = p.material >= 0 ? &model.materials[static_cast<size_t>(p.material)] : nullptr;
      if (lit) {
        // Set anew for each primitive, since the one before may have switched culling the other
        // way.
        if (material && material->doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(NormalMatrix(world)));
        glUniform4fv(at.color, 1, glm::value_ptr(SurfaceColor(material, r.color)));
        const Vec3 rim = SrgbToLinear(Vec3(r.rimColor.r, r.rimColor.g, r.rimColor.b));
        glUniform4f(at.rim, rim.x, rim.y, rim.z, std::clamp(r.rimStrength, 0.0f, 1.0f));
        const GLuint picture = material ? item.gpu->image(material->baseColorImage) : 0;
        glUniform1f(at.textured, picture ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        if (picture) glBindTexture(GL_TEXTURE_2D, picture);
      }
      glActiveTexture(GL_TEXTURE0);
      SetFrontFace(world);
      DrawPrimitive(g);
    }
  }
}

void ModelPass::DrawShadows(const Mat4& lightViewProjection) {
  if (items_.empty()) return;
  shadow_.Use();
  shadow_.Set("uViewProj", lightViewProjection);
  shadow_.Set("uMorphs", kMorphUnit);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, which keeps lit surfaces from shadowing
  // themselves.
  glPolygonOffset(1.5f, 2.0f);
  for (const Item& item : items_)
    if (!item.seeThrough) DrawItem(*shadowAt_, item, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
}

void ModelPass::Draw(const Shader& world, const FrameView& view) {
  // Leaves before any GL state is touched, so there is nothing to restore.
  if (items_.empty()) return;
  // The passes after this one find culling and the front face as the world pass left them.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  GLint frontFace = GL_CW;
  glGetIntegerv(GL_FRONT_FACE, &frontFace);
  lit_.Use();
  // Takes over the world program's current uniform values, so the caller must have set them for
  // this frame already.
  copy_.Copy(world.id(), lit_.id());
  lit_.Set("uViewProj", view.projection * view.view);
  lit_.Set("uMorphs", kMorphUnit);
  lit_.Set("uEmissive", 0.0f);
  lit_.Set("uIntensity", 1.0f);
  lit_.Set("uTexRect", Vec4(0, 0, 1, 1));
  lit_.Set("uTexOffset", Vec2(0));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const Item& item : items_)
    if (!item.seeThrough) DrawItem(*litAt_, item, true);
  // See-through models come after the solid ones: they are still tested against solid depth, but
  // write none, so one doesn't hide another behind it.
  EnableBlendOver();
  glDepthMask(GL_FALSE);
  for (const Item& item : items_)
    if (item.seeThrough) DrawItem(*litAt_, item, true);
  // Depth writes must come back on, because the mask also governs glClear and would leave the next
  // depth clear without effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (culling) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  glFrontFace(static_cast<GLenum>(frontFace));
}

}  // namespace wisp
