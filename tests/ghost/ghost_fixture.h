// Test fixture for the ghost: a headless world with physics, input and UI reset, a game manager
// with an empty level, a catalogue whose current skin is a small test skin, and builders for the
// ghost (from a template, as the game scene makes it), possessable things and obstacles. Frames
// are one physics step (0.02 s) long unless a test says otherwise.
#pragma once

#include <memory>
#include <string>

#include "ghost/skin_controller.h"
#include "core/game_data_manager.h"
#include "core/game_manager.h"
#include "core/level_view.h"
#include "ghost/character_movement.h"
#include "ghost/connection_controller.h"
#include "ghost/footprint_maker.h"
#include "ghost/ghost_character.h"
#include "ghost/jump_sensor.h"
#include "ghost/possessable.h"
#include "platform/anim/animator.h"
#include "platform/device/application.h"
#include "platform/fx/dotted_beam.h"
#include "platform/fx/outline.h"
#include "platform/physics/physics.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_fixture.h"

namespace wisp::testing {

// A skin with both faces, two accessory pieces, four foot points and an animator without a
// controller (parameters are made on first use).
inline const char* kTestSkin = R"({
  "name": "Test Skin",
  "components": [
    {"type": "SkinController", "normalFace": {"ref": "normal"}, "scaredFace": {"ref": "scared"},
     "accessoryList": [{"ref": "hat"}, {"ref": "bow"}]},
    {"type": "Animator"},
    {"type": "FootprintMaker", "feet": [{"ref": "f0"}, {"ref": "f1"}, {"ref": "f2"}, {"ref": "f3"}]}
  ],
  "children": [
    {"id": "normal", "name": "Normal Face"},
    {"id": "scared", "name": "Scared Face", "active": false},
    {"id": "hat", "name": "Hat", "active": false, "components": [{"type": "AccessorySkinView", "accessoryID": "tophat"}]},
    {"id": "bow", "name": "Bow", "active": false, "components": [{"type": "AccessorySkinView", "accessoryID": "bow"}]},
    {"id": "f0", "name": "Foot 0", "position": [-0.1, 0, 0.1]},
    {"id": "f1", "name": "Foot 1", "position": [0.1, 0, 0.1]},
    {"id": "f2", "name": "Foot 2", "position": [-0.1, 0, -0.1]},
    {"id": "f3", "name": "Foot 3", "position": [0.1, 0, -0.1]}
  ]
})";

// The ghost as the game scene builds it: a capsule body standing on its origin, the walking, a
// beam child and a hop sensor child.
inline const char* kTestGhost = R"({
  "id": "ghost",
  "name": "Ghost",
  "components": [
    {"type": "Rigidbody", "constraints": "FreezeRotation"},
    {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1},
    {"type": "CharacterPlayerMovement"},
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "GhostCharacter", "lineController": {"ref": "beam"}, "jumpSensor": {"ref": "sensor"},
     "aSource": {"ref": "ghost"}}
  ],
  "children": [
    {"id": "beam", "name": "Beam", "active": false,
     "components": [{"type": "DottedBeam"}, {"type": "ConnectionController"}]},
    {"id": "sensor", "name": "Jump Sensor", "position": [0, 0.3, 0],
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.45},
                    {"type": "JumpSensor"}, {"type": "AudioSource", "playOnAwake": false}]}
  ]
})";

class GhostTest : public UiTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    UiTest::SetUp();
    Physics::ResetSettings();
    Tweens::Reset();
    Application::SetPersistentDataPath("/nonexistent/wisp-ghost-tests");
    skinPrefab_ = MakePrefab("Test/Skin", kTestSkin);
    ghostPrefab_ = MakePrefab("Test/Ghost", kTestGhost);

    Object::Create("Level").AddComponent<LevelView>();
    manager = &Object::Create("Game Manager").AddComponent<GameManager>();
    catalogue = &Object::Create("Data Manager").AddComponent<GameDataManager>();
    catalogue->skinsList = {Skin("classic", skinPrefab_.get(), true)};
    catalogue->accessoryList = {Accessory("tophat"), Accessory("bow")};
  }
  void TearDown() override {
    UiTest::TearDown();
    Tweens::Reset();
    Physics::ResetSettings();
  }

  static std::unique_ptr<Prefab> MakePrefab(const std::string& path, const char* json) {
    return std::make_unique<Prefab>(path, path + ".json", Json::parse(json, nullptr, true, true));
  }
  static SkinItemData Skin(const std::string& id, const Prefab* look, bool current) {
    SkinItemData skin;
    skin.itemID = id;
    skin.isCurrent = current;
    skin.prefab = TemplateRef{look ? look->path() : "", look};
    return skin;
  }
  static AccessoryItemData Accessory(const std::string& id) {
    AccessoryItemData a;
    a.itemID = id;
    return a;
  }
  const Prefab& skinPrefab() const { return *skinPrefab_; }

  // Frames of exactly one physics step each.
  void Steps(int n) { Step(n, kStep); }
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

  // The ground: a wide box whose top is at height 0.
  static Object& Floor() {
    Object& o = Object::Create("Floor");
    o.transform().SetPosition({0, -0.5f, 0});
    o.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    return o;
  }

  GhostCharacter& MakeGhost(const Vec3& at = Vec3(0)) {
    Object* o = Instantiate(*ghostPrefab_, at, Quat(1, 0, 0, 0));
    ghost = o->GetComponent<GhostCharacter>();
    manager->currentMainCharacter = ghost;
    return *ghost;
  }
  // A ghost that floats (no gravity), for tests that do not need the ground.
  GhostCharacter& MakeFloatingGhost(const Vec3& at = Vec3(0)) {
    GhostCharacter& g = MakeGhost(at);
    g.GetBody()->SetUseGravity(false);
    return g;
  }

  // A possessable ball: a sphere collider, an outline and the marker.
  static Possessable& MakePossessable(const std::string& name, const Vec3& at, float radius = 0.1f) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<Outline>();
    return o.AddComponent<Possessable>();
  }

  static Object& Crate(const std::string& name, const Vec3& center, const Vec3& size, bool jumpable = true) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().SetSize(size);
    if (jumpable) o.SetTag("Jumpable");
    return o;
  }

  // A touch that comes down and ends somewhere away from everything: the ghost's tap.
  void TapScreen(Vec2 at = {900, 1700}) { Tap(at); }

  // Possesses `p` and waits until the jump in has landed.
  void PossessAndLand(Possessable& p) {
    ghost->PossessSpecificElement(&p);
    Seconds(GhostCharacter::kJumpInDuration + 0.04f);
  }

  Animator& SkinAnimator() const { return *ghost->animator; }
  Object& SkinObject() const { return ghost->skinController->gameObject(); }

  GameManager* manager = nullptr;
  GameDataManager* catalogue = nullptr;
  GhostCharacter* ghost = nullptr;

 private:
  std::unique_ptr<Prefab> skinPrefab_;
  std::unique_ptr<Prefab> ghostPrefab_;
};

}  // namespace wisp::testing
