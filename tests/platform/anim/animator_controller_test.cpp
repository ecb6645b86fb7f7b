/*
 * Checks how controller text is read: which mistakes are reported and with what wording, how
 * parameters get their types, and whether the shipped controllers load without problems. The first
 * two tests parse inline text through the shared helpers, which name the source "inline", the
 * prefix seen in some messages. The last one walks the content folder and checks real files. No
 * scene or animator is involved.
 */
#include <filesystem>
#include <string>

#include "platform/anim/anim_support.h"

namespace wisp {
namespace {

// Looks for a fragment in any of the errors, since one mistake may lead to several messages and
// their order does not matter here.
bool AnyContains(const std::vector<std::string>& errors, const std::string& text) {
  for (const std::string& e : errors)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

TEST(AnimatorControllerTest, ProblemsAreNamedWithTheirPlaceAndTheRestIsKept) {
  struct Case {
    const char* name;
    const char* json;
    const char* problem;
  };
  // The expected texts name the place as well as the fault, and transitions are counted from 1. In
  // the case of a parameter used as two types, the first condition makes "X" a bool, so the clash
  // is reported on transition 2. The key "lenght" has to stay misspelled, because it is the
  // unknown key being tested.
  const Case cases[] = {
      {"no states", R"({})", "inline: needs a list of \"states\""},
      {"unknown key", R"({"states": [{"name": "A", "lenght": 2}]})", "inline: state \"A\": unknown key \"lenght\""},
      {"zero duration", R"({"states": [{"name": "A", "duration": 0}]})",
       "state \"A\": \"duration\" must be a number of seconds more than 0"},
      {"state twice", R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": is defined twice"},
      {"event time past the end", R"({"states": [{"name": "A", "events": [{"time": 1.5, "function": "SetTrigger"}]}]})",
       "state \"A\", event \"SetTrigger\": \"time\" must be a normalized time from 0 to 1"},
      {"transition to nowhere", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transition 1 (A -> B): \"to\" names no state: \"B\""},
      {"transition that can never fire", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "transition 1 (A -> B): needs a condition or an exit time"},
      {"bool without a value", R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "when": [{"bool": "On"}]}]})",
       "condition on \"On\": a bool condition needs \"equals\": true or false"},
      {"float with two comparisons", R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "when": [{"float": "S", "greater": 1, "less": 2}]}]})",
       "condition on \"S\": needs exactly one of \"greater\", \"less\""},
      {"int compared with a fraction", R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "when": [{"int": "N", "equals": 1.5}]}]})",
       "condition on \"N\": \"equals\" must be an integer"},
      {"parameter used as two types", R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "when": [{"bool": "X", "equals": true}]},
                          {"from": "B", "to": "A", "when": [{"trigger": "X"}]}]})",
       "transition 2 (B -> A): parameter \"X\" is a bool, not a trigger"},
      {"unknown default state", R"({"defaultState": "Z", "states": [{"name": "A"}]})", "\"defaultState\" names no state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> errors = testing::ControllerErrors(c.json);
    // An EXPECT lets the remaining cases run after a failure, and the empty check keeps front()
    // from being called on an empty list.
    EXPECT_TRUE(AnyContains(errors, c.problem)) << (errors.empty() ? "no problem reported" : errors.front());
  }
}

TEST(AnimatorControllerTest, ParametersTakeTheirTypesFromDefaultsAndConditions) {
  // The form of each default decides its type: 1.5 is a float, 2 an int, true a bool, and the
  // string "trigger" a trigger. "IsWalking" has no entry and gets its type from the condition that
  // uses it.
  auto c = testing::ControllerFrom(R"({
    "parameters": {"Speed": 1.5, "Variant": 2, "Calm": true, "Wave": "trigger"},
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "when": [{"bool": "IsWalking", "equals": true}]}]
  })");
  struct Expect {
    const char* name;
    AnimatorParameterType type;
    float value;
  };
  // Defaults are compared as floats whatever the type, so true is 1, and a trigger or a bool
  // without a stated default is 0.
  for (const Expect& e : {Expect{"Speed", AnimatorParameterType::Float, 1.5f},
                          Expect{"Variant", AnimatorParameterType::Int, 2},
                          Expect{"Calm", AnimatorParameterType::Bool, 1},
                          Expect{"Wave", AnimatorParameterType::Trigger, 0},
                          Expect{"IsWalking", AnimatorParameterType::Bool, 0}}) {
    SCOPED_TRACE(e.name);
    const AnimatorParameterDef* p = c->FindParameter(e.name);
    // Must stop the test here, since the lines below dereference the pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, e.type);
    EXPECT_FLOAT_EQ(p->defaultValue, e.value);
  }
}

TEST(AnimatorControllerTest, ShippedControllersHaveNoProblems) {
  const std::filesystem::path dir = std::filesystem::path(WISP_CONTENT_DIR) / "Animators";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Files of other kinds in the folder are passed over and not counted.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const std::vector<std::string> errors = AnimatorController::CheckFile(entry.path());
    EXPECT_TRUE(errors.empty()) << errors.front();
    ++checked;
  }
  // Without this, a folder with no controllers in it would pass, as the loop would have checked
  // nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace wisp
