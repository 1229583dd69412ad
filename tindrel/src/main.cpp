// Tindrel, the update helper: prepares the new installation archive for the application's
// update service and installs it once the application has quit.
#include "ApplyPhase.h"
#include "HelperLog.h"
#include "HelperOptions.h"
#include "PreparePhase.h"

int main(int argc, char** argv) {
  tindrel::HelperOptions options;
  tindrel::parseOptions(argc, argv, options);
  tindrel::openLog(options.logDir);
  tindrel::logMessage("=== UpdateHelper started === mode=%s", options.mode.c_str());
  int result;
  if (options.mode == "prepare-delta" || options.mode == "prepare-full") {
    result = tindrel::runPrepare(options);
  } else if (options.mode == "apply") {
    result = tindrel::runApply(options);
  } else {
    tindrel::logMessage("ERROR: Unknown mode '%s'", options.mode.c_str());
    result = 1;
  }
  tindrel::closeLog();
  return result;
}
