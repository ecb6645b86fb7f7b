// Something a touch trigger can break. The breakable props implement it, so the triggers that
// break what touches them need not know those props.
#pragma once

namespace wisp {

class Breakable {
 public:
  virtual void Break() = 0;

 protected:
  ~Breakable() = default;
};

}  // namespace wisp
