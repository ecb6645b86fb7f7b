// The talking head made in Blender (content/Models/Face.glb): its morph targets come in the order
// the face modifiers index them, and on the sign of level 14 it laughs and talks when the parcel
// reaches the window's station.
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/animator.h"
#include "platform/model/model_library.h"
#include "platform/render/blend_shape_renderer.h"
#include "platform/render/model_renderer.h"
#include "props/blendshapes_modifier.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

class ModelFaceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();  // the shipped content
    options.level = "Levels/Level_014";
    Launch();
    Step(2);
  }
};

// Where a morph target moves the vertex of the rest face nearest to a point (model space: +y up,
// the face looks along +z; the face is symmetric, so the side of x does not matter).
Vec3 MoveNear(const Model& model, int target, Vec3 point) {
  float nearest = std::numeric_limits<float>::infinity();
  Vec3 moved(0);
  for (const ModelMesh& mesh : model.meshes)
    for (const ModelPrimitive& p : mesh.primitives)
      for (size_t v = 0; v < p.positions.size(); ++v)
        if (const float d = glm::distance(p.positions[v], point); d < nearest && target < int(p.targets.size())) {
          nearest = d;
          moved = p.targets[target].positions[v];
        }
  return moved;
}

TEST_F(ModelFaceTest, TheNineMorphTargetsComeInTheOrderTheFaceModifiersUse) {
  const std::shared_ptr<const Model> face = ModelLibrary::Load("Face.glb");
  ASSERT_TRUE(face);
  ASSERT_EQ(face->morphTargetCount(), BlendShapeRenderer::kFaceShapes);
  struct Row {
    const char* shape;
    Vec3 point;      // a vertex of the feature the shape moves
    Vec3 direction;  // where it goes
  };
  const Row rows[] = {
      {"eyes closed: the top of an eye comes down", {0.14f, 0.81f, 0.33f}, {0, -1, 0}},
      {"brows up: the outer end of a brow rises", {0.22f, 0.84f, 0.36f}, {0, 1, 0}},
      {"cheeks puffed: the cheek swells out", {0.24f, 0.5f, 0.27f}, {0.5f, 0, 0.85f}},
      {"smile: a corner of the mouth goes up", {0.12f, 0.44f, 0.345f}, {0, 1, 0}},
      {"mouth open: the lower lip drops", {0, 0.41f, 0.345f}, {0, -1, 0}},
      {"eyes crossed: a pupil goes towards the nose", {0.14f, 0.70f, 0.392f}, {-1, 0, 0}},
      {"frown: a corner of the mouth goes down", {0.12f, 0.44f, 0.345f}, {0, -1, 0}},
      {"big ears: an ear grows outwards", {0.45f, 0.63f, 0}, {1, 0, 0}},
      {"big nose: the tip comes forward", {0, 0.6f, 0.44f}, {0, 0, 1}},
  };
  for (int i = 0; i < BlendShapeRenderer::kFaceShapes; ++i) {
    const Row& row = rows[i];
    // x points outwards on both sides of the face.
    Vec3 move = MoveNear(*face, i, row.point);
    Vec3 mirrored = MoveNear(*face, i, {-row.point.x, row.point.y, row.point.z});
    mirrored.x = -mirrored.x;
    for (const Vec3& m : {move, mirrored}) {
      ASSERT_GT(glm::length(m), 0.02f) << i << " " << row.shape << ": too small to see";
      EXPECT_GT(glm::dot(glm::normalize(m), glm::normalize(row.direction)), 0.7f) << i << " " << row.shape;
    }
  }
}

TEST_F(ModelFaceTest, TheSignFaceLaughsAndTalksWithItsJaw) {
  Object* sign = nullptr;
  for (ModelRenderer* r : SceneManager::Get().FindObjectsOfType<ModelRenderer>())
    if (r->gameObject().name() == "Sign Face") sign = &r->gameObject();
  ASSERT_TRUE(sign) << "level 14 has no model face";
  ModelRenderer& face = *sign->GetComponent<ModelRenderer>();
  ASSERT_TRUE(face.loadedModel());
  EXPECT_EQ(face.blendShapeCount(), BlendShapeRenderer::kFaceShapes);
  Transform* jaw = sign->transform().Find("Face Rig/Neck/Head/Jaw");
  ASSERT_TRUE(jaw);

  sign->GetComponent<BlendshapesModifier>()->SetLaugh();
  EXPECT_GT(face.GetBlendShapeWeight(3), 50) << "the smile";
  Animator& animator = *sign->GetComponent<Animator>();
  Step(10);
  const Quat closed = jaw->localRotation();
  animator.SetTrigger("Talk");
  float widest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    widest = std::max(widest, glm::degrees(glm::angle(glm::inverse(closed) * jaw->localRotation())));
  }
  EXPECT_EQ(animator.GetCurrentStateName(), "Talk");
  EXPECT_GT(widest, 10) << "the jaw does not move";
  Step(150);
  EXPECT_EQ(animator.GetCurrentStateName(), "Idle") << "three times over, then back to the nod";
}

}  // namespace
}  // namespace wisp::testing
