// Facts about the running application: editor runs (debug keys, no ads or analytics), mobile
// platforms, the persistent data folder, and the request to quit.
#pragma once

#include <string>

namespace wisp {

class Application {
 public:
  static bool isEditor() { return isEditor_; }
  static bool isMobilePlatform() { return isMobile_; }
  static const std::string& persistentDataPath() { return dataPath_; }
  static bool quitRequested() { return quit_; }

  static void SetEditor(bool editor) { isEditor_ = editor; }
  static void SetMobilePlatform(bool mobile) { isMobile_ = mobile; }
  static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
  static void Quit() { quit_ = true; }
  static void ResetQuit() { quit_ = false; }

 private:
  static inline bool isEditor_ = false;
  static inline bool isMobile_ = false;
  static inline bool quit_ = false;
  static inline std::string dataPath_ = ".";
};

}  // namespace wisp
