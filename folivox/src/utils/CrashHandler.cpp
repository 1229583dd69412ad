#include "utils/CrashHandler.h"

#include <limits.h>
#include <time.h>

#include <atomic>
#include <cstring>

#include "crashdump/CrashDumpWriter.h"
#include "crashdump/FatalSignals.h"
#include "files/FileAccess.h"
#include "utils/AppPaths.h"

namespace CrashHandler {
namespace {

// Fixed storage: the handler must not touch the heap.
char crashFolder[PATH_MAX] = {};
long utcOffsetSeconds = 0;
// The thread writing the one dump (0: none yet).
std::atomic<long> dumpingThread{0};

long currentUtcOffset() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

bool isInstalled() { return crashFolder[0] != '\0'; }

void install() {
  const QByteArray folder = AppPaths::crashDir().toLocal8Bit();
  // Room for "/crash_YYYYMMDD_hhmmss_<pid>.dmp" as well; a longer path stays uninstalled.
  if (folder.isEmpty() || static_cast<size_t>(folder.size()) + 48 >= sizeof crashFolder) return;
  std::memcpy(crashFolder, folder.constData(), static_cast<size_t>(folder.size()));
  crashFolder[folder.size()] = '\0';
  platform::files::createPrivateFolder(crashFolder);

  utcOffsetSeconds = currentUtcOffset();
  platform::crashdump::prepareBacktrace();
  platform::crashdump::installFatalSignalHandler(&signalHandler);
}

void writeMiniDump(int signalNumber, const siginfo_t* info, const void* context) {
  if (crashFolder[0] == '\0') return;
  char path[PATH_MAX];
  platform::crashdump::formatDumpPath(path, sizeof path, crashFolder, utcOffsetSeconds);
  platform::crashdump::writeCrashDumpFile(path, signalNumber, info, context);
}

void signalHandler(int signalNumber, siginfo_t* info, void* context) {
  const long self = platform::crashdump::currentThreadId();
  long writer = 0;
  if (!dumpingThread.compare_exchange_strong(writer, self)) {
    // A fault while this thread writes the dump: waiting would hang the process for good.
    if (writer == self) platform::crashdump::endProcessBySignal(signalNumber);
    // Another thread is writing the dump and will end the process: wait for that.
    platform::crashdump::waitForProcessEnd();
  }
  writeMiniDump(signalNumber, info, context);
  platform::crashdump::endProcessBySignalOnReturn(signalNumber);
}

}  // namespace CrashHandler
