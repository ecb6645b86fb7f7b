// A particle system: emits particles from its object's position (over time, in a burst at the
// start of each cycle, or on demand), moves them under gravity and retires them at the end of
// their lifetime; the renderer draws what particles() holds. Particles live in world space and
// advance in LateUpdate by the scaled frame time. With `sendCollisionMessages`, a particle that
// hits the world is removed and the components of the system's object receive
// OnParticleCollision(the object hit), once per object and frame; what counts as the world comes
// from the query the app installs with SetWorldQuery (physics ray casts), and without one
// particles pass through everything.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class Object;

enum class ParticleShape { Cone, Sphere };
enum class ParticleStopAction { None, Disable, Destroy };

template <>
struct EnumNames<ParticleShape> {
  static constexpr const char* kTypeName = "ParticleShape";
  static constexpr EnumName kNames[] = {{"Cone", 0}, {"Sphere", 1}};
};

template <>
struct EnumNames<ParticleStopAction> {
  static constexpr const char* kTypeName = "ParticleStopAction";
  static constexpr EnumName kNames[] = {{"None", 0}, {"Disable", 1}, {"Destroy", 2}};
};

struct Particle {
  Vec3 position{0};  // world
  Vec3 velocity{0};  // world units per second
  float age = 0;       // seconds
  float lifetime = 0;  // seconds
  Color color;
  float size = 1;
};

struct ParticleHit {
  Ref<Object> object;
  Vec3 point{0};
};

class ParticleSystem : public Component {
 public:
  float duration = 5;              // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;         // play whenever the system becomes enabled
  float startLifetime = 5;         // seconds
  float startSpeed = 5;            // world units per second
  float startSize = 1;             // world units
  Color startColor;
  float gravityModifier = 0;       // multiplies a gravity of 9.81 units/s² downwards
  float rateOverTime = 10;         // particles per second while emitting
  int burstCount = 0;              // particles at the start of each cycle
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;  // around the object's forward, or all round
  float shapeAngle = 25;           // the cone's half angle, degrees
  bool sendCollisionMessages = false;
  int collisionLayerMask = -1;     // layers the world query may hit
  ParticleStopAction stopAction = ParticleStopAction::None;  // once stopped and empty
  int randomSeed = 0;              // 0: every system draws its own
  float emissionRateMultiplier = 1;  // scales rateOverTime (fades animate it)
  float startSpeedMultiplier = 1;    // scales startSpeed

  // Starts emitting (a playing system is left alone).
  void Play();
  // Stops emitting; the particles out there live out their lifetimes.
  void Stop();
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop; a system that does not loop stays playing until its cycle is over and
  // its last particle gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  int emittedCount() const { return emitted_; }  // since the system was created

  using WorldQuery = std::function<std::optional<ParticleHit>(const Vec3& from, const Vec3& to, int layerMask)>;
  static void SetWorldQuery(WorldQuery query);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Simulate(float dt, std::vector<Ref<Object>>& hits);
  void EmitOverTime(float dt);
  void Spawn(int count);
  Vec3 Direction();
  float Random01();
  void FinishIfDone();
  void SendCollisions(const std::vector<Ref<Object>>& hits);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool stopActionDue_ = false;
  float time_ = 0;  // seconds into the current cycle
  float pending_ = 0;  // fraction of a particle owed by the emission rate
  int emitted_ = 0;
  uint32_t random_ = 0;
};

}  // namespace wisp
