// The diagnostic log both ends of the scanner pipe append to, so one file shows both sides of a
// failed scan. Every line also goes to standard error, the debugger output of a Linux process.
#pragma once

#include <string>

namespace WiaLog {

// "YYYY-mm-dd HH:MM:SS [tag] message\r\n"; a null tag is written as "unknown". Never fails.
void write(const char* tag, const std::string& message);

// "<root>/Quendal/Wia/wia.log", creating the folders on the way (failures ignored). The root is
// QUENDAL_WIA_LOG_ROOT when set, else the machine-wide "/var/tmp"; "quendal-wia.log" in the
// temporary folder when the root is unusable.
std::string logFilePath();

}  // namespace WiaLog
