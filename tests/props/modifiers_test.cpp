// The level modifiers on real objects stepped through the player loop: the lamp's flicker, the
// bone chain reaching (and lying straight towards a target out of reach), material switches and
// morphs, texture rolling, blend shape expressions, animator values, layers and colliders.
#include <set>

#include "core/lighting_manager.h"
#include "platform/anim/animator.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/render/blend_shape_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/shape_renderer.h"
#include "props/animator_modifiers.h"
#include "props/blendshapes_modifier.h"
#include "props/ik_arm.h"
#include "props/lamp_controller.h"
#include "props/material_morpher.h"
#include "props/material_switch.h"
#include "props/shader_value_tween.h"
#include "props/texture_roller.h"
#include "props/motion_modifiers.h"
#include "props/object_utilities.h"
#include "props/particle_modifiers.h"
#include "platform/tween/transform_tweens.h"
#include "props/props_fixture.h"
#include "support/temp_models.h"

namespace wisp {
namespace {

class ModifiersTest : public testing::PropsFixture {};

TEST_F(ModifiersTest, AFlickeringLampTakesTenFramesAndLeavesItAndTheSceneDark) {
  Object& sun = Object::Create("Sun");
  auto& lights = Object::Create("Lights").AddComponent<LightingManager>();
  lights.sceneLights = {&sun};
  gm->lightManager = &lights;
  Object& bulb = Object::Create("Bulb");
  auto& look = bulb.AddComponent<ShapeRenderer>();
  look.color = {1, 0.9f, 0.5f, 1};
  look.emissive = true;
  Object& glow = Object::Create("Glow");
  auto& lamp = bulb.AddComponent<LampController>();
  lamp.relatedLight = &glow;
  // The lamp needs a frame to take its lit look from the renderer, before anything changes that
  // look.
  Step();
  EXPECT_EQ(lamp.OnLampMaterial.color, look.color) << "the lit look is the one it starts with";
  lamp.FlickAndBreakLamp();
  std::vector<bool> seen;
  // The first sample comes before any step, so it shows that the call itself puts the lamp out,
  // without waiting for the next frame.
  seen.push_back(look.emissive);
  for (int i = 0; i < 12; ++i) {
    Step();
    seen.push_back(look.emissive);
  }
  // The sample at the call and the 12 after the steps make 13: two dark, two lit, two dark, two
  // lit, then dark for good from the ninth on.
  const std::vector<bool> expected = {false, false, true, true, false, false, true, true, false, false, false, false, false};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(sun.activeSelf());
  EXPECT_FALSE(glow.activeSelf());
  // A broken lamp is not locked: switching it on afterwards brings back both the scene light and
  // the glowing look.
  lamp.SetOnLamp();
  EXPECT_TRUE(sun.activeSelf());
  EXPECT_TRUE(look.emissive);
}

TEST_F(ModifiersTest, AFlickerEndsDarkWhetherTheLampWasLitOrOffBefore) {
  Object& sun = Object::Create("Sun");
  auto& lights = Object::Create("Lights").AddComponent<LightingManager>();
  lights.sceneLights = {&sun};
  gm->lightManager = &lights;
  struct Case {
    const char* name;
    bool litBefore;
  };
  // Both cases share one sun, which the first leaves dark. Each therefore sets the lamp's state
  // itself before the flicker, and the pattern must come out the same from either state.
  for (const Case& c : {Case{"lit before", true}, Case{"off before", false}}) {
    SCOPED_TRACE(c.name);
    Object& bulb = Object::Create("Bulb");
    auto& look = bulb.AddComponent<ShapeRenderer>();
    look.emissive = true;
    Object& glow = Object::Create("Glow");
    auto& lamp = bulb.AddComponent<LampController>();
    lamp.relatedLight = &glow;
    Step();
    if (c.litBefore) lamp.SetOnLamp();
    else lamp.SetOffLamp();
    lamp.FlickAndBreakLamp();
    std::vector<bool> seen;
    for (int frame = 0; frame < 10; ++frame) {
      // Sampling before the step makes entry 0 the state straight after the call. The scene light,
      // the lamp's own light and the emissive look must agree in every frame, so one list stands
      // for all three.
      seen.push_back(sun.activeSelf());
      EXPECT_EQ(glow.activeSelf(), sun.activeSelf()) << "frame " << frame;
      EXPECT_EQ(look.emissive, sun.activeSelf()) << "frame " << frame;
      Step();
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false, true, true, false, false}));
    // Twenty more frames would show a flicker that started over or ended on a lit phase.
    Step(20);
    EXPECT_FALSE(sun.activeSelf());
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FALSE(look.emissive);
    // The bulb and its glow go before the next case creates its own, so that no earlier lamp is
    // left to act on the shared sun.
    Destroy(bulb);
    Destroy(glow);
    Step();
  }
}

class IKArmTest : public ModifiersTest {
 protected:
  // Three bones of length 1 straight up from the origin, the arm on the last.
  IKArm& Arm(Object*& root, Object*& tip) {
    root = &Object::Create("Shoulder");
    Object& elbow = Object::Create("Elbow");
    elbow.transform().SetParent(&root->transform(), false);
    elbow.transform().SetLocalPosition(Vec3(0, 1, 0));
    tip = &Object::Create("Hand");
    tip->transform().SetParent(&elbow.transform(), false);
    tip->transform().SetLocalPosition(Vec3(0, 1, 0));
    IKArm& arm = tip->AddComponent<IKArm>();
    // Only the number of joints is given here; the slots stay empty and the arm fills them itself,
    // from the root at index 0 to its own object at the last index. The tests read the joints back
    // through this list.
    arm.Bones.resize(3);
    target = &Object::Create("Target");
    arm.target = target;
    return arm;
  }
  // Null until Arm() creates it, so a test has to call Arm() before it places the target.
  Object* target = nullptr;
};

TEST_F(IKArmTest, ATargetOutOfReachLaysTheChainStraightWithoutStretchingABone) {
  Object *root, *tip;
  IKArm& arm = Arm(root, tip);
  target->transform().SetPosition(Vec3(10, 0, 0));
  Step(3);
  // Three joints have two bones of length 1 between them: FullLength adds up the bones to 2, while
  // ArmLength counts the joints, 3.
  EXPECT_FLOAT_EQ(arm.FullLength, 2);
  EXPECT_EQ(arm.ArmLength, 3);
  // The target lies along +x, so the joints must land at x = 0, 1 and 2. The tip stops at 2, well
  // short of the target at 10.
  for (int i = 0; i < 3; ++i) {
    const Vec3 p = arm.Bones[i]->transform().position();
    EXPECT_NEAR(p.x, static_cast<float>(i), 1e-4) << i;
    EXPECT_NEAR(p.y, 0, 1e-4) << i;
  }
  EXPECT_EQ(root->transform().position(), Vec3(0));
}

TEST_F(IKArmTest, AnyTargetBeyondReachGetsTheChainStraightTowardsItWithEveryBoneItsLength) {
  // Bones of 1, 2 and 0.5 straight up from (0, 1, 0): 3.5 long in all.
  const std::vector<float> lengths = {1, 2, 0.5f};
  const Vec3 base(0, 1, 0);
  struct Case {
    const char* name;
    Vec3 target;
  };
  // Distances are measured from the base at (0, 1, 0), not from the origin. The second target is
  // 10 away in the direction opposite to the resting chain, and the last is exactly 3.5 away, the
  // border between reaching and lying straight.
  const Case cases[] = {
      {"far to the side", {12, 1, 0}},
      {"straight down through the ground", {0, -9, 0}},
      {"up and away on every axis", {4, 5, -6}},
      {"exactly at full reach", {0, 1, 3.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& root = Object::Create("Root");
    root.transform().SetPosition(base);
    Transform* last = &root.transform();
    // Each bone hangs from the one before, with its length as the local y offset, so the chain
    // stands upright and its last object is the one to carry the arm.
    for (float l : lengths) {
      Object& bone = Object::Create("Bone");
      bone.transform().SetParent(last, false);
      bone.transform().SetLocalPosition(Vec3(0, l, 0));
      last = &bone.transform();
    }
    IKArm& arm = last->gameObject().AddComponent<IKArm>();
    // Three bones need four joints, as the root counts as one.
    arm.Bones.resize(lengths.size() + 1);
    Object& goal = Object::Create("Goal");
    goal.transform().SetPosition(c.target);
    arm.target = &goal;
    Step(3);
    const Vec3 towards = glm::normalize(c.target - base);
    // The running sum of the bones passed so far says how far along the line a joint belongs: 0,
    // 1, 3 and 3.5. For the target at (12, 1, 0) that puts the joints at x = 0, 1, 3 and 3.5, with
    // y staying 1.
    float along = 0;
    for (size_t i = 0; i < arm.Bones.size(); ++i) {
      const Vec3 p = arm.Bones[i]->transform().position();
      EXPECT_NEAR(glm::length(p - (base + towards * along)), 0, 1e-3) << "joint " << i;
      if (i < lengths.size()) {
        EXPECT_NEAR(glm::length(arm.Bones[i + 1]->transform().position() - p), lengths[i], 1e-3) << "bone " << i;
        along += lengths[i];
      }
    }
    EXPECT_NEAR(arm.FullLength, 3.5f, 1e-5);
    Destroy(root);
    Destroy(goal);
    Step();
  }
}

TEST_F(IKArmTest, ATargetWithinReachIsReachedInAFewFramesKeepingTheBoneLengths) {
  Object *root, *tip;
  IKArm& arm = Arm(root, tip);
  // The target is about 1.41 from the shoulder, less than the reach of 2, so the chain has to bend
  // at the elbow to get there.
  target->transform().SetPosition(Vec3(1, 1, 0));
  Step(10);
  EXPECT_NEAR(glm::length(tip->transform().position() - Vec3(1, 1, 0)), 0, 1e-3);
  const Vec3 elbow = arm.Bones[1]->transform().position();
  // The shoulder is at the origin, so the length of the elbow's position is the length of the
  // first bone.
  EXPECT_NEAR(glm::length(elbow), 1, 1e-3);
  EXPECT_NEAR(glm::length(tip->transform().position() - elbow), 1, 1e-3);
}

TEST_F(ModifiersTest, AMaterialSwitchShowsEachLookInTurnFromTheFirstPhysicsStep) {
  Object& sign = Object::Create("Sign");
  auto& look = sign.AddComponent<ShapeRenderer>();
  auto& sw = sign.AddComponent<MaterialSwitch>();
  sw.Renderer = &look;
  sw.delay = 0.5f;
  const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (const Color& c : colours) sw.Materials.push_back(Material{c, false});
  // Frames of 0.02 seconds make the delay of 0.5 exactly 25 steps. The first look is due at once,
  // without a delay before it.
  Step(1, 0.02);
  EXPECT_EQ(look.color, colours[0]);
  // After the last material the switch wraps round to the first.
  const int order[] = {1, 2, 0};
  for (int expected : order) {
    Step(25, 0.02);
    EXPECT_EQ(look.color, colours[expected]);
  }
}

TEST_F(ModifiersTest, AMorphOnTheSecondMaterialLeavesTheOthersAlone) {
  Object& vase = Object::Create("Vase");
  std::vector<ShapeRenderer*> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(&vase.AddComponent<ShapeRenderer>());
    parts.back()->color = {1, 1, 1, 1};
  }
  auto& morpher = vase.AddComponent<MaterialMorpher>();
  // The index counts the renderers in the order they were added, from 0, so 1 is the middle one.
  morpher.specificMaterialIndex = 1;
  morpher.duration = 0.5f;
  morpher.MorphColor("#ff000080");
  Step(40);
  EXPECT_EQ(parts[0]->color, (Color{1, 1, 1, 1}));
  EXPECT_NEAR(parts[1]->color.g, 0, 1e-4);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
  EXPECT_NEAR(parts[1]->color.a, 128 / 255.0f, 1e-4);
  EXPECT_EQ(parts[2]->color, (Color{1, 1, 1, 1}));
  // An index of -1 morphs every renderer. Text that is no colour is read as transparent black, so
  // all three end at zero in each channel, whatever they showed before.
  morpher.specificMaterialIndex = -1;
  morpher.MorphColor("not a colour");
  Step(40);
  for (ShapeRenderer* p : parts) EXPECT_EQ(p->color, (Color{0, 0, 0, 0}));
}

TEST_F(ModifiersTest, ALoopingMorphGoesToTheColourAndComesBack) {
  Object& cup = Object::Create("Cup");
  auto& look = cup.AddComponent<ShapeRenderer>();
  look.color = {1, 1, 1, 1};
  auto& morpher = cup.AddComponent<MaterialMorpher>();
  morpher.targetColor = {0, 0, 1, 1};
  morpher.duration = 0.5f;
  morpher.loop = true;
  morpher.morphAtStart = true;
  Step(31);  // the start frame and half a second
  // Red tells the two ends apart: it is 1 in the white start colour and 0 in the blue target, so
  // it falls to 0 and climbs back to 1.
  EXPECT_NEAR(look.color.r, 0, 1e-2);
  Step(31);
  EXPECT_NEAR(look.color.r, 1, 1e-3);
}

TEST_F(ModifiersTest, TheTextureRollerScrollsFiveUnitsAlongVEveryTwoSecondsForever) {
  Object& belt = Object::Create("Belt");
  belt.AddComponent<ShapeRenderer>().texture = "Stripes";
  auto& roller = belt.AddComponent<TextureRoller>();
  Step();
  roller.ActivateRoll();
  Step(60);
  // One second is half of a two second round, and 5 / 2 = 2.5. After 240 frames, or four seconds,
  // two full rounds make 10: the offset keeps growing and does not jump back when a round starts
  // over.
  EXPECT_NEAR(belt.GetComponent<ShapeRenderer>()->textureOffset.y, 2.5f, 0.1f);
  Step(180);
  EXPECT_NEAR(belt.GetComponent<ShapeRenderer>()->textureOffset.y, 10, 0.1f);
}

TEST_F(ModifiersTest, ExpressionsSetTheirBlendShapeWeights) {
  Object& head = Object::Create("Head");
  auto& face = head.AddComponent<BlendShapeRenderer>();
  auto& mod = head.AddComponent<BlendshapesModifier>();
  mod.sRenderer = &face;
  mod.SetLaugh();
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(3), 90);
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(6), 0);
  // The sad face must also clear the smile at index 3, or both expressions would show at once.
  mod.SetSad();
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(3), 0);
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(6), 90);
  mod.SetBigEars();
  mod.SetBigNose();
  mod.SetDizzy();
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(7), 100);
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(8), 100);
  EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(5), 90);
  // An index past the last shape is ignored and must not make the weight list grow beyond nine.
  mod.SetIndexAtMax(42);  // no such shape
  EXPECT_EQ(face.blendShapeWeights.size(), 9u);
}

TEST_F(ModifiersTest, ExpressionsReachTheMorphTargetsOfAModelReferencedFromContent) {
  testing::TempModels models;
  testing::GltfBuilder nine = testing::SkinnedBar();
  // The bar's one target is copied nine times to give the model as many shapes as a face has. The
  // weights written for the original target are erased, since they would no longer match the
  // number of targets.
  const auto target = nine.doc["meshes"][0]["primitives"][0]["targets"][0];
  nine.doc["meshes"][0]["primitives"][0]["targets"] = nlohmann::json::array();
  for (int i = 0; i < 9; ++i) nine.doc["meshes"][0]["primitives"][0]["targets"].push_back(target);
  nine.doc["meshes"][0].erase("weights");
  models.Write("Nine.glb", nine);
  // The modifier's reference names an object, not a component, and must resolve to the
  // ModelRenderer on it. The prefab gives one weight for nine targets, and the list is expected to
  // hold nine in the end.
  const Prefab head{"test/Head", "head.json", Json::parse(R"({"id": "head", "name": "Head", "components": [
      {"type": "ModelRenderer", "model": "Nine.glb", "blendShapeWeights": [10]},
      {"type": "BlendshapesModifier", "sRenderer": {"ref": "head"}}]})")};
  Object* o = Instantiate(head, nullptr);
  ASSERT_NE(o, nullptr);
  auto* model = o->GetComponent<ModelRenderer>();
  auto* mod = o->GetComponent<BlendshapesModifier>();
  ASSERT_TRUE(model && mod && mod->sRenderer.get() == model);
  EXPECT_EQ(model->blendShapeCount(), 9);
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(0), 10) << "authored weights are kept";
  mod->SetLaugh();
  mod->SetBigNose();
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(3), 90);
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(8), 100);
  // The valid indices run from 0 to 8, so 9 is the first one past the end.
  mod->SetIndexAtMax(9);  // no such target
  EXPECT_EQ(model->blendShapeWeights.size(), 9u);
}

TEST_F(ModifiersTest, TheValueGeneratorDrawsEveryWholeNumberOfItsRangeBothEndsIncluded) {
  // A fixed seed makes the draws the same on each run. With 200 draws from three values, missing
  // one is practically impossible, and the set would also show a 0 or a 4 from outside the range.
  Random::InitState(5);
  Object& dog = Object::Create("Dog");
  auto& anim = dog.AddComponent<Animator>();
  auto& gen = dog.AddComponent<AnimatorValueGenerator>();
  gen.valueName = "Mood";
  gen.minValue = 1;
  gen.maxValue = 3;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    gen.SetNewRandomValue();
    seen.insert(anim.GetInteger("Mood"));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(ModifiersTest, TheLayerChangerMovesWhatEntersToLayerThirteen) {
  // The zone is a trigger reaching from -1 to 1 on each axis. The ball waits at z = -5, so the
  // first check shows that it keeps layer 0 until it enters.
  BoxCollider& zone = Box("Zone", Vec3(0), Vec3(2), true);
  zone.gameObject().AddComponent<LayerChanger>();
  Rigidbody& ball = Body("Ball", Vec3(0, 0, -5));
  Step(2);
  EXPECT_EQ(ball.gameObject().layer(), 0);
  ball.MovePosition(Vec3(0));
  Step(3);
  EXPECT_EQ(ball.gameObject().layer(), 13);
}

TEST_F(ModifiersTest, TheCollidersControllerSwitchesEveryColliderBelowIt) {
  Object& shed = Box("Shed", Vec3(0), Vec3(1)).gameObject();
  BoxCollider& door = Box("Door", Vec3(1, 0, 0), Vec3(1));
  // The door becomes a child before the first step, because the controller switches the colliders
  // off when it starts. The collider on the shed itself counts as well.
  door.transform().SetParent(&shed.transform());
  auto& controller = shed.AddComponent<CollidersController>();
  controller.disableAtStart = true;
  Step();
  EXPECT_FALSE(shed.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(door.enabled());
  controller.EnableColliders(true);
  EXPECT_TRUE(door.enabled());
}

TEST_F(ModifiersTest, SlowDeactivationFadesTheEmissionThenStopsTheSystem) {
  Object& smoke = Object::Create("Smoke");
  auto& ps = smoke.AddComponent<ParticleSystem>();
  auto& fader = smoke.AddComponent<ParticleController>();
  fader.particles = &ps;
  Step();
  ASSERT_TRUE(ps.isPlaying());
  fader.SlowDeactivation();
  // After 24 frames, 0.4 seconds, the fade is still under way and the system must keep playing. At
  // 54 frames, 0.9 seconds, it is over, and only then may the system be stopped.
  Step(24);
  EXPECT_GT(ps.emissionRateMultiplier, 0);
  EXPECT_LT(ps.emissionRateMultiplier, 1);
  EXPECT_TRUE(ps.isPlaying());
  Step(30);
  EXPECT_FLOAT_EQ(ps.emissionRateMultiplier, 0);
  EXPECT_FLOAT_EQ(ps.startSpeedMultiplier, 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ModifiersTest, LookAtTurnsAboutTheVerticalOnlyWhenToldToIgnoreTheTargetsHeight) {
  Object& owl = Object::Create("Owl");
  Object& mouse = Object::Create("Mouse");
  // The mouse is 5 to the side and 5 up, so looking straight at it would pitch the owl by 45
  // degrees. With the height ignored, just the yaw of 90 towards +x remains.
  mouse.transform().SetPosition(Vec3(5, 5, 0));
  auto& look = owl.AddComponent<LookAt>();
  look.targetToLookAt = &mouse;
  look.ignoreTargetY = true;
  look.activateAtStart = true;
  Step(60);
  const Vec3 e = owl.transform().eulerAngles();
  EXPECT_NEAR(e.y, 90, 0.5f);
  EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 0.5f);
  look.StopLookAt();
  // The mouse jumps to the opposite side, so an owl still following it would turn away from 90.
  mouse.transform().SetPosition(Vec3(-5, 0, 0));
  Step(30);
  EXPECT_NEAR(owl.transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(ModifiersTest, TheSinMoverSwaysAlongWorldXAboutWhereItStarted) {
  Object& boat = Object::Create("Boat");
  boat.transform().SetPosition(Vec3(1, 2, 3));
  auto& mover = boat.AddComponent<SinMover>();
  mover.amplitude = 2;
  mover.frequency = 3.14159265f;
  Step(30);
  // The sway follows the game clock, so the expected value is worked out from that time and not
  // from the number of steps. The frequency is in radians per second: pi gives a period of two
  // seconds, and t = 0.5 would put the boat at 1 + 2 = 3.
  const float t = static_cast<float>(Time::time());
  EXPECT_NEAR(boat.transform().position().x, 1 + 2 * std::sin(t * mover.frequency), 1e-4);
  EXPECT_FLOAT_EQ(boat.transform().position().y, 2);
  EXPECT_FLOAT_EQ(boat.transform().position().z, 3);
}

class SmallModifiersTest : public testing::PropsFixture {};

TEST_F(SmallModifiersTest, AParticleHitOnTheChosenObjectRunsTheListOnce) {
  Object& hose = Object::Create("Hose");
  Object& flower = Object::Create("Flower");
  Object& weed = Object::Create("Weed");
  auto& hits = hose.AddComponent<ParticleCollisionController>();
  hits.collidingObject = &flower;
  WireProbe(hits.OnCollision, "watered");
  // The handler is called directly, so no particle has to fly. The weed is not the chosen object
  // and must leave the single activation unspent.
  hits.OnParticleCollision(weed);
  EXPECT_EQ(probe->Count("watered"), 0);
  hits.OnParticleCollision(flower);
  hits.OnParticleCollision(flower);
  EXPECT_EQ(probe->Count("watered"), 1);
  hits.activateOnce = false;
  // The earlier hit has already set this flag, so it is cleared along with the option. Both hits
  // then count, taking the total from 1 to 3.
  hits.isActivated = false;
  hits.OnParticleCollision(flower);
  hits.OnParticleCollision(flower);
  EXPECT_EQ(probe->Count("watered"), 3);
}

TEST_F(SmallModifiersTest, SetChildOfStopsTheObjectsTweensAndKeepsItWhereItIs) {
  Object& cup = Object::Create("Cup");
  cup.transform().SetPosition(Vec3(1, 2, 3));
  Object& tray = Object::Create("Tray");
  tray.transform().SetPosition(Vec3(5, 0, 0));
  auto& utils = cup.AddComponent<TransformUtils>();
  DOMoveX(cup.transform(), 10, 1);
  Step(6);
  // The position is taken in the middle of the one second tween. Had the tween survived the new
  // parent, the next 30 frames would carry the cup on towards x = 10.
  const Vec3 at = cup.transform().position();
  utils.SetChildOf(&tray);
  Step(30);
  EXPECT_EQ(cup.transform().parent(), &tray.transform());
  EXPECT_NEAR(glm::length(cup.transform().position() - at), 0, 1e-4);
}

TEST_F(SmallModifiersTest, ShaderValueTweenTakesTheNamedPropertyToZeroThenRunsItsList) {
  Object& ghostSign = Object::Create("Sign");
  auto& look = ghostSign.AddComponent<ShapeRenderer>();
  auto& fade = ghostSign.AddComponent<ShaderValueTween>();
  fade.val = "_Alpha";
  fade.duration = 0.5f;
  WireProbe(fade.OnCompleted, "faded");
  fade.TweenValueToZero();
  Step(15);
  // On this renderer "_Alpha" stands for the alpha of the colour. After 15 of 30 frames it must
  // lie between the ends, which rules out a jump straight to zero.
  EXPECT_GT(look.color.a, 0);
  EXPECT_LT(look.color.a, 1);
  Step(20);
  EXPECT_FLOAT_EQ(look.color.a, 0);
  EXPECT_EQ(probe->Count("faded"), 1);
  fade.val = "_Glossiness";
  fade.TweenValueToZero();
  // A property the material lacks is reported in the log with the component, the object and the
  // property named.
  EXPECT_TRUE(LoggedContaining("ShaderValueTween on \"Sign\": the material has no float property \"_Glossiness\""));
}

TEST_F(SmallModifiersTest, TheIKModifierAimsTheHeadAndTheHandsItHasTargetsFor) {
  Object& person = Object::Create("Person");
  auto& anim = person.AddComponent<Animator>();
  auto& ik = person.AddComponent<AnimatorIKModifier>();
  Object& cake = Object::Create("Cake");
  cake.transform().SetPosition(Vec3(1, 1, 1));
  Object& cup = Object::Create("Cup");
  cup.transform().SetPosition(Vec3(-1, 1, 0));
  ik.overrideHeadPos = &cake;
  ik.SetNewRHand(&cup);
  Step(2);
  // The IK callback is called by hand. It copies the targets' positions into the animator's goals,
  // where the test reads them.
  ik.OnAnimatorIK(0);
  const AnimatorIKGoals& goals = anim.ikGoals();
  EXPECT_FLOAT_EQ(goals.lookAt.weight, 1);
  EXPECT_EQ(goals.lookAt.position, Vec3(1, 1, 1));
  EXPECT_EQ(anim.GetIKPosition(AvatarIKGoal::RightHand), Vec3(-1, 1, 0));
  ik.DisableHandsTracking();
  EXPECT_FALSE(ik.overrideRHandPos);
  EXPECT_FALSE(ik.overrideLHandPos);
}

}  // namespace
}  // namespace wisp
