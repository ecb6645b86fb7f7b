// Where the data folder's files outlive the process. On the desktop that is the disk itself and
// every call here is immediate. In the browser the folder is a mount of the page's IndexedDB:
// Mount fills it from the database before the game opens its store, and Flush copies the
// folder back after each committed change (closing the tab right after a coin credit keeps it).
#pragma once

#include <string>

namespace wisp {

class PersistentStorage {
 public:
  // Makes `folder` persistent. ready() turns true once its saved files are readable; a browser
  // that refuses the database leaves a folder in memory, with one log line.
  static void Mount(const std::string& folder);
  static bool ready();
  // Called after a committed write; in the browser copies the folder to the database, at most one
  // copy at a time (changes made during a copy start another when it ends).
  static void Flush();
};

}  // namespace wisp
