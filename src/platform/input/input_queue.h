// The queue between InputFeed and Input::ApplyFrame (internal to platform/input).
#pragma once

#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/types.h"

namespace wisp::input_detail {

struct FeedEvent {
  enum class Kind {
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchEndInPlace,
    TouchCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Text
  };
  Kind kind;
  int id = 0;  // finger id or mouse button
  Vec2 position{0};
  KeyCode key = KeyCode::None;
  std::string text;
};

std::vector<FeedEvent>& Queue();

}  // namespace wisp::input_detail
