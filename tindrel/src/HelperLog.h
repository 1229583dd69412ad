// The helper's log: time-stamped lines appended to "update_helper.log" (flushed line by line)
// and the same messages on standard error; stage lines for the caller on standard output.
#pragma once

#include <string>

namespace tindrel {

// Opens the log file in the first folder that works: `logDir`, the per-user application log
// folder, the temporary folder. Without any, messages go to standard error only.
void openLog(const std::string& logDir);
void closeLog();
// The path of the open log file, empty when none is open.
const std::string& logFilePath();

void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "[STAGE] <name>" on standard output, flushed at once, and "Stage: <name>" in the log.
void reportStage(const char* name);

}  // namespace tindrel
