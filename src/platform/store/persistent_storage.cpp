#include "platform/store/persistent_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "platform/log/log.h"

namespace wisp {

namespace {
bool mounted = false;
}

extern "C" EMSCRIPTEN_KEEPALIVE void wisp_storage_failed(const char* why) {
  Log::Warning(std::string("the browser keeps no saved data (") + why + "): playing with a store in memory");
}

void PersistentStorage::Mount(const std::string& folder) {
  if (mounted) return;
  mounted = true;
  // clang-format off
  EM_ASM({
    const dir = UTF8ToString($0);
    Module.wispStorage = { ready: false, busy: false, again: false, ok: true };
    const fail = (why) => {
      Module.wispStorage.ok = false;
      Module.wispStorage.ready = true;
      _wisp_storage_failed(allocateUTF8OnStack(String(why)));
    };
    try {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
    } catch (e) { fail(e); return; }
    FS.syncfs(true, (err) => {
      if (err) { fail(err); return; }
      Module.wispStorage.ready = true;
    });
  }, folder.c_str());
  // clang-format on
}

bool PersistentStorage::ready() {
  return !mounted || EM_ASM_INT({ return Module.wispStorage && Module.wispStorage.ready ? 1 : 0; });
}

void PersistentStorage::Flush() {
  if (!mounted) return;
  // clang-format off
  EM_ASM({
    const s = Module.wispStorage;
    if (!s || !s.ok || !s.ready) return;
    const copy = () => {
      s.busy = true;
      FS.syncfs(false, (err) => {
        s.busy = false;
        if (err) console.warn("wisp: saving to the browser failed: " + err);
        if (s.again) { s.again = false; copy(); }
        else if (Module.onWispSaved) Module.onWispSaved();
      });
    };
    if (s.busy) s.again = true; else copy();
  });
  // clang-format on
}

}  // namespace wisp

#else

namespace wisp {

void PersistentStorage::Mount(const std::string&) {}
bool PersistentStorage::ready() { return true; }
void PersistentStorage::Flush() {}

}  // namespace wisp

#endif
