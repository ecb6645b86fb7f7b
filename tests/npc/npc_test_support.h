// Shared set-up of the people tests: the level fixture with people built from the shipped Person
// template.
#pragma once

#include <string>
#include <vector>

#include "npc/npc_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/reflect/instantiate.h"
#include "scripting/level_fixture.h"

namespace wisp::testing {

class PeopleTest : public LevelFixture {
 protected:
  // A person from People/Person under the level root, awake and started.
  NPCBehaviour& Spawn(const Vec3& position = Vec3(0), const std::string& name = "Person");
  // The reaction triggers set on the person's animator since the last call (then cleared).
  std::vector<std::string> TakeTriggers(NPCBehaviour& person);

  static const std::vector<std::string>& ReactionTriggers();
};

}  // namespace wisp::testing
