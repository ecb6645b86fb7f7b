// Helpers for animator tests: controllers written inline, objects with an animator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/object.h"

namespace wisp::testing {

// A controller from JSON text that must parse without problems.
inline std::shared_ptr<const AnimatorController> ControllerFrom(const char* json) {
  std::vector<std::string> errors;
  auto c = AnimatorController::Parse(Json::parse(json, nullptr, true, true), "inline", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return c;
}

// The problems reported for a controller.
inline std::vector<std::string> ControllerErrors(const char* json) {
  std::vector<std::string> errors;
  AnimatorController::Parse(Json::parse(json, nullptr, true, true), "inline", errors);
  return errors;
}

inline Animator& AnimatedObject(const char* name, const char* controllerJson) {
  Animator& a = Object::Create(name).AddComponent<Animator>();
  a.SetController(ControllerFrom(controllerJson));
  return a;
}

}  // namespace wisp::testing
