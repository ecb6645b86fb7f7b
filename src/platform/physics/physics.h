// platform/physics: rigid-body physics on Bullet. This folder owns the physics world (one per
// process, fixed step 0.02 s, gravity (0, −9.81, 0) m/s²), the Rigidbody, Collider and Joint
// components, the mirroring of transforms into the world before each step and of moved bodies
// back after it, trigger and contact reports (sent in LoopPhase::PhysicsCallbacks to the
// components of the collider's object and of its body's object), ray, sphere and overlap queries
// against layer masks, the layer names and the layer collision matrix. It knows objects,
// transforms, components and the player loop; it knows nothing of the game, of rendering or of
// input, and no Bullet type or pointer leaves it.
//
// Units: metres, seconds, kilograms, newtons; angles in degrees unless a name says radians.
//
// Reports, as engines of this genre make them:
// - trigger enter, stay and exit and contact enter and exit, once per pair of colliders per step;
//   a pair starts when its shapes touch and lasts while Bullet keeps a contact point for it; stay
//   goes on while a body sleeps inside a trigger;
// - a trigger pair needs a rigid body (dynamic or kinematic) on at least one side; a contact pair
//   needs a dynamic body on at least one side; colliders of one body never pair with each other;
// - reports go to every component of the receiving objects, enabled or not;
// - disabling a collider or rigid body, deactivating its object, destroying it or switching its
//   isTrigger ends its pairs without an exit report (enabling it again inside a volume reports a
//   fresh enter);
// - destroying objects inside a report is safe: reports still due about an object whose destroy
//   is pending are dropped.
//
// Surfaces: friction 0.6 on every collider (two sides average), no bounce. Bodies fall asleep
// after 2 s below 0.1 m/s and 0.1 rad/s. The colliders of one body collide as the union of their
// layers; queries test each collider's own layer.
//
// The player loop steps the world and delivers its reports (platform/time/engine_systems.cpp);
// the world empties itself as components go, so scene reloads need nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace wisp {

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr float kMaxRayDistance = 10000;  // metres; longer casts are cut there

  // The player loop's LoopPhase::PhysicsStep and LoopPhase::PhysicsCallbacks.
  static void StepWorld();
  static void DeliverReports();

  // Gravity, m/s², for every body that uses it.
  static Vec3 gravity();
  static void SetGravity(const Vec3& g);
  // Whether queries report triggers when they ask for QueryTriggerInteraction::UseGlobal.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Queries see the scene as code left it: moved transforms and colliders or bodies enabled or
  // disabled since the last step are taken in first. Other field changes (sizes, isTrigger,
  // layers) reach queries with the next step, or with SyncTransforms.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kMaxRayDistance, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = kMaxRayDistance,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; the first collider it meets.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kMaxRayDistance, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, each once.
  static std::vector<Ref<Collider>> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a caller's list (cleared first); returns the count.
  static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Ref<Collider>>& results,
                                   int layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Which of `candidates` OverlapSphereNonAlloc would collect, each once and in the candidates'
  // order, into `results` (cleared first); returns the count. Asks about those colliders alone,
  // not about everything in the sphere: cheap for a few known colliders in a crowded place.
  static int OverlapSphereAmong(const Vec3& center, float radius, const std::vector<Collider*>& candidates,
                                std::vector<Ref<Collider>>& results, int layerMask = kAllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix: whether colliders of layers a and b (0–31) pass through each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Layer names (set by the app or content). Layers 0, 1, 2, 4 and 5 start as "Default",
  // "TransparentFX", "Ignore Raycast", "Water" and "UI"; the list given replaces all 32 names.
  static void SetLayerNames(const std::vector<std::string>& names);
  static void SetLayerName(int layer, std::string name);
  static int NameToLayer(std::string_view name);  // -1 when no layer has the name
  static const std::string& LayerToName(int layer);  // empty when unnamed
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);

  // Takes every change code made (transforms, fields, layers) into the world now.
  static void SyncTransforms();
  // Runs one physics step and its reports outside the player loop (benchmarks, tools).
  static void Simulate();
  // Back to gravity, trigger queries, layer names and matrix as at start-up (tests).
  static void ResetSettings();
};

}  // namespace wisp
