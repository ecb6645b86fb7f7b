// Opening an external address (the game's store page) with the device's own handler: the
// browser on the desktop, the store app on a phone. The window backend installs the opener when
// its window opens (SDL, which hands the address to the system's opener as one argument, never
// through a shell). Only http and https addresses are opened. In headless runs, or with no window,
// nothing is opened (callers log what they asked for).
#pragma once

#include <functional>
#include <string>

namespace wisp {

class ExternalAddress {
 public:
  // False when the address was refused, or could not be opened (logged either way).
  static bool Open(const std::string& url);
  static void SetHeadless(bool headless) { headless_ = headless; }
  // The device's handler: true when it took the address, else false with the reason.
  using Opener = std::function<bool(const std::string& url, std::string& error)>;
  static void SetOpener(Opener opener) { opener_ = std::move(opener); }

 private:
  static inline bool headless_ = true;
  static inline Opener opener_;
};

}  // namespace wisp
