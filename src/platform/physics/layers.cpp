// Layer names and the settings that go back to their start-up values.
#include <array>

#include "platform/physics/physics.h"
#include "platform/physics/world.h"

namespace wisp {

namespace {

// Layer 3 and layers 6 to 31 stay empty, which means unnamed.
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, so callers running during static initialisation still find the default
// names.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = DefaultNames();
  return names;
}

}  // namespace

void Physics::SetLayerNames(const std::vector<std::string>& names) {
  auto& table = Names();
  // Entries past the 32nd are ignored and missing ones are cleared: a list of three names empties
  // layers 3 to 31.
  for (size_t i = 0; i < table.size(); ++i) table[i] = i < names.size() ? names[i] : std::string();
}

void Physics::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

int Physics::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& table = Names();
  // When two layers share a name, the lowest index wins.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Physics::LayerToName(int layer) {
  // Static, so the reference returned for an out-of-range layer stays valid.
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[layer] : none;
}

// With the default names, "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
int Physics::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names)
    if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

int Physics::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const std::string& n : names)
    if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

void Physics::ResetSettings() {
  physics_detail::World& world = physics_detail::World::Get();
  world.SetGravity({0, -9.81f, 0});
  world.queriesHitTriggers = true;
  world.ResetLayerCollisions();
  Names() = DefaultNames();
}

}  // namespace wisp
