/*
 * Ties the data folder to the browser's IndexedDB in an Emscripten build, and does nothing in
 * other builds. Mount starts an asynchronous load, ready() is polled until it ends, and Flush then
 * copies changes back; the JavaScript side keeps its progress in Module.wispStorage.
 */
#include "platform/store/persistent_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "platform/log/log.h"

// Called from JavaScript alone, so KEEPALIVE stops the linker from dropping it.
extern "C" EMSCRIPTEN_KEEPALIVE void wisp_storage_failed(const char* why) {
  wisp::Log::Warning(std::string("the browser keeps no saved data (") + why + "): playing with a store in memory");
}

// clang-format off
EM_JS(void, wisp_storage_mount, (const char* folder), {
  const dir = UTF8ToString(folder);
  const state = { ready: false, busy: false, again: false, ok: true };
  Module.wispStorage = state;
  const fail = (why) => {
    state.ok = false;
    state.ready = true;
    _wisp_storage_failed(allocateUTF8OnStack(String(why)));
  };
  try {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) { fail(e); return; }
  FS.syncfs(true, (err) => {
    if (err) { fail(err); return; }
    state.ready = true;
  });
});

EM_JS(int, wisp_storage_ready, (), {
  return Module.wispStorage && Module.wispStorage.ready ? 1 : 0;
});

// Does nothing before the load has ended, when a copy could replace saved data with a folder not
// yet filled. Three calls during one copy set the same flag and lead to a single further copy.
EM_JS(void, wisp_storage_flush, (), {
  const state = Module.wispStorage;
  if (!state || !state.ok || !state.ready) return;
  const copy = () => {
    state.busy = true;
    FS.syncfs(false, (err) => {
      state.busy = false;
      if (err) console.warn("wisp: saving to the browser failed: " + err);
      if (state.again) { state.again = false; copy(); }
    });
  };
  if (state.busy) state.again = true; else copy();
});
// clang-format on

namespace wisp {

namespace {
bool mounted = false;
}

void PersistentStorage::Mount(const std::string& folder) {
  // Later calls are ignored, even with another folder.
  if (mounted) return;
  mounted = true;
  wisp_storage_mount(folder.c_str());
}

// Without a mount there is nothing to wait for.
bool PersistentStorage::ready() { return !mounted || wisp_storage_ready(); }

void PersistentStorage::Flush() {
  if (mounted) wisp_storage_flush();
}

}  // namespace wisp

#else

namespace wisp {

void PersistentStorage::Mount(const std::string&) {}
bool PersistentStorage::ready() { return true; }
void PersistentStorage::Flush() {}

}  // namespace wisp

#endif
