#include "utils/CrashHandler.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "crashdump/CrashDumpWriter.h"
#include "utils/AppPaths.h"

namespace CrashHandler {
namespace {

// Fixed storage: the handler must not touch the heap.
char crashFolder[PATH_MAX] = {};
long utcOffsetSeconds = 0;
// The thread writing the one dump (0: none yet).
std::atomic<long> dumpingThread{0};

// Large enough for the dump writer even when the thread's own stack has overflowed.
alignas(16) char alternateStack[64 * 1024];

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

long currentUtcOffset() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

// Ends the process by `signalNumber` now, whatever is blocked.
void endBySignal(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
}

}  // namespace

bool isInstalled() { return crashFolder[0] != '\0'; }

void install() {
  const QByteArray folder = AppPaths::crashDir().toLocal8Bit();
  // Room for "/crash_YYYYMMDD_hhmmss_<pid>.dmp" as well; a longer path stays uninstalled.
  if (folder.isEmpty() || static_cast<size_t>(folder.size()) + 48 >= sizeof crashFolder) return;
  std::memcpy(crashFolder, folder.constData(), static_cast<size_t>(folder.size()));
  crashFolder[folder.size()] = '\0';
  ::mkdir(crashFolder, 0700);

  utcOffsetSeconds = currentUtcOffset();
  platform::crashdump::prepareBacktrace();

  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = &signalHandler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kSignals) sigaction(signalNumber, &action, nullptr);
}

void writeMiniDump(int signalNumber, const siginfo_t* info, const void* context) {
  if (crashFolder[0] == '\0') return;
  char path[PATH_MAX];
  platform::crashdump::formatDumpPath(path, sizeof path, crashFolder, utcOffsetSeconds);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  platform::crashdump::writeCrashDump(fd, signalNumber, info, context);
  ::fsync(fd);
  ::close(fd);
}

void signalHandler(int signalNumber, siginfo_t* info, void* context) {
  const long self = syscall(SYS_gettid);
  long writer = 0;
  if (!dumpingThread.compare_exchange_strong(writer, self)) {
    // A fault while this thread writes the dump: waiting would hang the process for good.
    if (writer == self) endBySignal(signalNumber);
    // Another thread is writing the dump and will end the process: wait for that.
    for (;;) pause();
  }
  writeMiniDump(signalNumber, info, context);
  // The signal stays blocked until the handler returns; then the default action ends the
  // process by this signal, as it would have without the handler.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace CrashHandler
