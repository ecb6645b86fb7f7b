/*
 * Runs one component's particles as a frame-by-frame simulation. LateUpdate moves and retires what
 * is alive, emits new particles, checks whether the system has finished, and last passes
 * collisions on to the components of its object. Play, Emit and the emission step all create
 * particles through Spawn, which applies the cap. The hit query is shared by all systems, while
 * each system keeps its own timers and random state.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};

ParticleSystem::WorldQuery& Query() {
  static ParticleSystem::WorldQuery query;
  return query;
}

uint32_t NextSeed() {
  static uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  // The low bit is forced on because a seed of 0 would leave the xorshift stuck at 0.
  return counter | 1u;
}

}  // namespace

void ParticleSystem::SetWorldQuery(WorldQuery query) { Query() = std::move(query); }

float ParticleSystem::Random01() {
  // 0 means not seeded yet. Xorshift never goes from a nonzero state to 0, so this happens once,
  // at the first draw, and later changes to randomSeed have no effect.
  if (random_ == 0) random_ = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : NextSeed();
  random_ ^= random_ << 13;  // xorshift32
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // Takes the top 24 bits, which a float holds exactly, over 2^24: at least 0 and below 1.
  return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

Vec3 ParticleSystem::Direction() {
  const float maxAngle = shape == ParticleShape::Sphere ? 180.0f : std::clamp(shapeAngle, 0.0f, 180.0f);
  const float cosMax = std::cos(glm::radians(maxAngle));
  // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the cap. For
  // a sphere cosMax is -1, so a draw of 0.75 gives 1 - 0.75 * 2 = -0.5.
  const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random01() * 6.2831853f;
  const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  return transform().rotation() * local;
}

void ParticleSystem::Spawn(int count) {
  const Vec3 origin = transform().position();
  // If maxParticles is lowered below the live count, room is 0 rather than negative.
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = Direction() * (startSpeed * startSpeedMultiplier);
    p.lifetime = startLifetime;
    p.color = startColor;
    p.size = startSize;
    particles_.push_back(p);
  }
  emitted_ += count;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  // Restarting drops a stop action still waiting from an earlier Stop.
  stopActionDue_ = false;
  time_ = 0;
  pending_ = 0;
  Spawn(burstCount);
}

void ParticleSystem::Stop() {
  if (!playing_) return;
  playing_ = false;
  // Only marks the action; FinishIfDone carries it out once the last particle is gone.
  stopActionDue_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  if (count > 0) Spawn(count);
}

bool ParticleSystem::isEmitting() const { return playing_ && (looping || time_ < duration); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  stopActionDue_ = false;
  Clear();
}

void ParticleSystem::Simulate(float dt, std::vector<Ref<Object>>& hits) {
  const bool collide = sendCollisionMessages && Query();
  const Vec3 pull = kGravity * gravityModifier * dt;
  std::erase_if(particles_, [&](Particle& p) {
    const Vec3 from = p.position;
    // Velocity changes before position, so this frame's pull already counts in the move.
    p.velocity += pull;
    p.position += p.velocity * dt;
    p.age += dt;
    if (collide && from != p.position) {
      // The query gets the whole step as a segment, so a fast particle does not skip thin objects.
      // A hit without an object is ignored.
      if (std::optional<ParticleHit> hit = Query()(from, p.position, collisionLayerMask); hit && hit->object) {
        if (std::find(hits.begin(), hits.end(), hit->object) == hits.end()) hits.push_back(hit->object);
        return true;
      }
    }
    return p.age >= p.lifetime;
  });
}

void ParticleSystem::EmitOverTime(float dt) {
  if (!isEmitting()) return;
  // The floor keeps the loop below finite when duration is 0.
  const float cycle = std::max(duration, 1e-3f);
  // A single cycle emits only for what is left of it: at 4.75 of 5 seconds, a 0.5 second frame
  // emits for 0.25. At a rate of 10 that is 2.5 particles: 2 now, 0.5 kept in pending_.
  const float emitFor = looping ? dt : std::min(dt, cycle - time_);
  time_ += dt;
  while (looping && time_ >= cycle) {  // a new cycle: its burst
    time_ -= cycle;
    Spawn(burstCount);
  }
  pending_ += std::max(rateOverTime * emissionRateMultiplier, 0.0f) * std::max(emitFor, 0.0f);
  const int whole = static_cast<int>(pending_);
  pending_ -= static_cast<float>(whole);
  Spawn(whole);
}

void ParticleSystem::FinishIfDone() {
  if (playing_ && !looping && time_ >= duration && particles_.empty()) {
    playing_ = false;
    stopActionDue_ = true;
  }
  if (!stopActionDue_ || !particles_.empty()) return;
  stopActionDue_ = false;
  if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
  else if (stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
}

void ParticleSystem::SendCollisions(const std::vector<Ref<Object>>& hits) {
  Object& o = gameObject();
  for (const Ref<Object>& hit : hits) {
    // The count is fixed first, so components added by a handler are not called for this hit; the
    // second bound covers removals.
    const size_t count = o.components().size();
    for (size_t i = 0; i < count && i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (hit && c.isActiveAndEnabled()) c.OnParticleCollision(*hit);
    }
  }
}

void ParticleSystem::LateUpdate() {
  const float dt = Time::deltaTime();
  std::vector<Ref<Object>> hits;
  Simulate(dt, hits);
  EmitOverTime(dt);
  FinishIfDone();
  if (!hits.empty()) SendCollisions(hits);
}

WISP_COMPONENT(ParticleSystem, Component) {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("burstCount", &ParticleSystem::burstCount);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
  t.Field("collisionLayerMask", &ParticleSystem::collisionLayerMask);
  t.Field("stopAction", &ParticleSystem::stopAction);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("emissionRateMultiplier", &ParticleSystem::emissionRateMultiplier);
  t.Field("startSpeedMultiplier", &ParticleSystem::startSpeedMultiplier);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
  t.Method("Emit", &ParticleSystem::Emit);
}

}  // namespace wisp
