/*
 * A count of failures in a row drives both messages: only the step from zero logs an error, and a
 * success reports the count and zeroes it.
 */
#include "platform/store/write_failure_report.h"

#include "platform/log/log.h"

namespace wisp {

void WriteFailureReport::Failed(const std::string& error) {
  if (failures_++ == 0) Log::Error(error + " (further failures of " + what_ + " are not logged until it works again)");
}

void WriteFailureReport::Succeeded() {
  if (failures_ == 0) return;
  Log::Info(what_ + " is written again; " + std::to_string(failures_) + " write" + (failures_ == 1 ? "" : "s") +
            " failed before");
  failures_ = 0;
}

}  // namespace wisp
