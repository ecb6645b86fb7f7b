// What the game keeps between runs. This folder owns the preferences store (Prefs: ints and
// strings by key, SQLite on desktop, behind PrefsBackend), the persistent data dir (DataDir), atomic
// whole-file writes and reads (WriteFileAtomic, ReadFile) and JSON records on disk
// (WriteJsonAtomic, ReadJson). It knows files, folders and keys, never what the game stores in them:
// no key names, no record layouts, no scenes or components. Nothing here throws; failures come
// back as results or one log line.
#pragma once

#include "platform/store/atomic_file.h"
#include "platform/store/data_dir.h"
#include "platform/store/json_file.h"
#include "platform/store/prefs.h"
