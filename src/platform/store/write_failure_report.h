// Writes that keep failing (a full disk, a folder turned read-only) are told once, not at every
// attempt: the first failure in a row logs its error, the first success after it logs that writing
// works again and how many writes were lost in between. One per thing written (a file, a store).
#pragma once

#include <string>

namespace wisp {

class WriteFailureReport {
 public:
  // `what` names the thing written, as in "the items file \"/data/iData.json\"".
  explicit WriteFailureReport(std::string what) : what_(std::move(what)) {}

  void Failed(const std::string& error);
  void Succeeded();
  bool failing() const { return failures_ > 0; }

 private:
  std::string what_;
  long failures_ = 0;
};

}  // namespace wisp
