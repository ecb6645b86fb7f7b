// The clip sets made from glTF models, kept by the path they were asked for.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/anim/animation_clip.h"

namespace wisp {

std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>>& ModelClips();

}  // namespace wisp
