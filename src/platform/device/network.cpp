#include "platform/device/network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace wisp {

bool Network::IsReachable() { return override_ ? *override_ : DeviceReports(); }

#ifdef __EMSCRIPTEN__
bool Network::DeviceReports() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }
#else
// Connecting a datagram socket only asks the kernel for a route; nothing is sent.
bool Network::DeviceReports() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  sockaddr_in outside{};
  outside.sin_family = AF_INET;
  outside.sin_port = htons(53);
  ::inet_pton(AF_INET, "192.0.2.1", &outside.sin_addr);  // a documentation address: routed like any public one
  const bool routed = ::connect(fd, reinterpret_cast<const sockaddr*>(&outside), sizeof outside) == 0;
  ::close(fd);
  return routed;
}
#endif

}  // namespace wisp
