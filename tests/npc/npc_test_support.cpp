/*
 * Builds a person from the shipped prefab for a test and reads back which reactions it has been
 * asked to play. Tests spawn a person, provoke it and then take its triggers.
 */
#include "npc/npc_test_support.h"

namespace wisp::testing {

NPCBehaviour& PeopleTest::Spawn(const Vec3& position, const std::string& name) {
  const Prefab* person = Resources::Load("People/Person");
  EXPECT_NE(person, nullptr);
  Object* o = Instantiate(*person, position, Quat(1, 0, 0, 0), &level->transform());
  o->SetName(name);
  Step();  // Start runs
  return *o->GetComponent<NPCBehaviour>();
}

const std::vector<std::string>& PeopleTest::ReactionTriggers() {
  static const std::vector<std::string> names{"ScaryJump", "HeadCrash", "BackwardsFall", "FallNoRotation",
                                              "HitWhileLying", "ScaredRun", "Walk", "StandUp", "SitKicking"};
  return names;
}

// Results follow the order of ReactionTriggers(), not the order in which they were set. Triggers
// outside that list are neither reported nor cleared.
std::vector<std::string> PeopleTest::TakeTriggers(NPCBehaviour& person) {
  std::vector<std::string> set;
  Animator* animator = person.selfAnimator.get();
  if (!animator) return set;
  for (const std::string& name : ReactionTriggers())
    if (animator->IsTriggerSet(name)) {
      set.push_back(name);
      animator->ResetTrigger(name);
    }
  return set;
}

}  // namespace wisp::testing
