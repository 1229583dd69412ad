// The diagnostic log both ends of the scanner pipe append to, so one file shows both sides of a
// failed scan. Both ends run as the same user, so the log is the user's own: no other user can
// plant a link or a file in its place. Every line also goes to standard error, the debugger
// output of a Linux process.
#pragma once

#include <string>

namespace WiaLog {

// "YYYY-mm-dd HH:MM:SS [tag] message\r\n"; a null tag is written as "unknown". Never fails: a
// line that cannot be written safely is dropped.
void write(const char* tag, const std::string& message);

// "<state folder>/Quendal/Wia/wia.log", creating the folders (0700) on the way; the state folder
// is XDG_STATE_HOME, else ~/.local/state. "quendal-wia.log" in the temporary folder when no
// state folder can be named.
std::string logFilePath();

}  // namespace WiaLog
