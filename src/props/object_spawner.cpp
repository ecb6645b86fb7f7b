/*
 * Runs a timed spawner around the isActive flag and the lastSpawn timer. Start takes the
 * collider's bounds before it may activate, ActivateSpawner primes the timer, and Update adds up
 * frame time and calls SpawnOne. StopLater runs beside Update and affects it only through the
 * flag.
 */
#include "props/object_spawner.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"

namespace wisp {

namespace {
constexpr float kPi = 3.14159265358979f;

// A rotation drawn uniformly from all rotations (three uniform numbers, Shoemake's method).
Quat RandomRotation() {
  const float u1 = Random::value(), u2 = Random::value(), u3 = Random::value();
  // a² + b² = 1, so the four products below form a unit quaternion: u1 = 0.36 gives a = 0.8 and b
  // = 0.6.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat(b * std::cos(2 * kPi * u3), a * std::sin(2 * kPi * u2), a * std::cos(2 * kPi * u2),
              b * std::sin(2 * kPi * u3));
}
}  // namespace

void ObjectSpawner::Start() {
  if (BoxCollider* box = GetComponent<BoxCollider>()) spawnerBounds = box->bounds();
  if (activateAtStart) ActivateSpawner();
}

void ObjectSpawner::ActivateSpawner() {
  isActive = true;
  // A full timer lets the next Update pass its strict > test with whatever positive frame time it
  // adds.
  lastSpawn = spawnFrequence;
  if (deactivationTime != 0) StartSequence(StopLater());
}

void ObjectSpawner::DeactivateSpawner() { isActive = false; }

Sequence ObjectSpawner::StopLater() {
  co_await Wait(deactivationTime / 1.5);
  DeactivateSpawner();
  co_await Wait(kFinishDelay);
  OnSpawnFinish.Invoke();
}

void ObjectSpawner::Update() {
  if (!isActive) return;
  lastSpawn += Time::deltaTime();
  if (lastSpawn <= spawnFrequence) return;
  SpawnOne();
  // The overshoot is dropped, so frames of 0.1 s with an interval of 0.25 s spawn every 0.3 s.
  lastSpawn = 0;
}

void ObjectSpawner::SpawnOne() {
  if (!objectPrefab) return;
  const Vec3 c = spawnerBounds.center, e = spawnerBounds.extents;
  const Vec3 at(c.x + Random::Range(-e.x, e.x), c.y, c.z + Random::Range(-e.z, e.z));
  Object* copy = Instantiate(*objectPrefab.prefab, at, RandomRotation());
  if (!copy) return;
  // One factor multiplies the copy's own scale on all axes, which keeps the template's
  // proportions.
  copy->transform().SetLocalScale(copy->transform().localScale() * Random::Range(0.6f, 1.2f));
  copy->SetActive(true);
}

WISP_COMPONENT(ObjectSpawner, Component) {
  t.Field("spawnFrequence", &ObjectSpawner::spawnFrequence);
  t.Field("objectPrefab", &ObjectSpawner::objectPrefab);
  t.Field("activateAtStart", &ObjectSpawner::activateAtStart);
  t.Field("isActive", &ObjectSpawner::isActive);
  t.Field("deactivationTime", &ObjectSpawner::deactivationTime);
  t.Field("OnSpawnFinish", &ObjectSpawner::OnSpawnFinish);
  t.Method("ActivateSpawner", &ObjectSpawner::ActivateSpawner);
  t.Method("DeactivateSpawner", &ObjectSpawner::DeactivateSpawner);
}

}  // namespace wisp
