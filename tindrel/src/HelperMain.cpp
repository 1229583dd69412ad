#include "HelperMain.h"

#include "HelperLog.h"
#include "HelperOptions.h"
#include "PreparePhase.h"

namespace tindrel {

int runHelper(int argc, char** argv, const ApplyHook& hook) {
  HelperOptions options;
  parseOptions(argc, argv, options);
  openLog(options.logDir);
  logMessage("=== UpdateHelper started === mode=%s", options.mode.c_str());
  int result;
  if (options.mode == "prepare-delta" || options.mode == "prepare-full") {
    result = runPrepare(options);
  } else if (options.mode == "apply") {
    result = runApply(options, {}, hook);
  } else {
    logMessage("ERROR: Unknown mode '%s'", options.mode.c_str());
    result = 1;
  }
  closeLog();
  return result;
}

}  // namespace tindrel
