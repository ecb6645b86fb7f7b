// Opening an external address (the game's store page) with the device's own handler: the
// browser on the desktop, the store app on a phone. The address goes to SDL, which hands it to
// the system's opener as one argument, never through a shell. Only http and https addresses are
// opened. In headless runs nothing is opened (callers log what they asked for).
#pragma once

#include <string>

namespace wisp {

class ExternalAddress {
 public:
  // False when the address was refused, or could not be opened (logged either way).
  static bool Open(const std::string& url);
  static void SetHeadless(bool headless) { headless_ = headless; }

 private:
  static inline bool headless_ = true;
};

}  // namespace wisp
