// Network reachability of the device: whether the game could reach the outside world now. On the
// desktop that is whether the machine has a route to the internet; in a browser, the browser's
// online flag. Headless runs and tests set it instead (SetOverride), so their runs do not depend
// on the machine they run on.
#pragma once

#include <optional>

namespace wisp {

class Network {
 public:
  static bool IsReachable();
  // A fixed answer for IsReachable; nullopt asks the device again.
  static void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
  static std::optional<bool> override() { return override_; }

 private:
  static bool DeviceReports();
  static inline std::optional<bool> override_;
};

}  // namespace wisp
