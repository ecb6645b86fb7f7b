#include "platform/device/external_address.h"

#include "platform/log/log.h"

namespace wisp {

namespace {
bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
}  // namespace

bool ExternalAddress::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("open address \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (headless_ || !opener_) return true;  // the caller's log line is all a headless run shows
  std::string error;
  if (!opener_(url, error)) {
    Log::Warning("open address " + url + ": " + error);
    return false;
  }
  return true;
}

}  // namespace wisp
