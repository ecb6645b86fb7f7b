// A GL 3.3 core context with no display and no surface (EGL surfaceless platform), current on
// the calling thread while it lives.
#pragma once

#include <memory>
#include <string>

namespace wisp {

class HeadlessContext {
 public:
  // Null with the reason when this machine cannot make one.
  static std::unique_ptr<HeadlessContext> Create(std::string& error);
  ~HeadlessContext();
  bool MakeCurrent();

 private:
  HeadlessContext() = default;
#if !defined(__EMSCRIPTEN__)  // the browser has no offscreen context
  void* display_ = nullptr;
  void* context_ = nullptr;
#endif
};

}  // namespace wisp
