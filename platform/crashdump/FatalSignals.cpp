#include "crashdump/FatalSignals.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::crashdump {
namespace {

// Large enough for the dump writer even when the thread's own stack has overflowed.
alignas(16) char alternateStack[64 * 1024];

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

}  // namespace

void installFatalSignalHandler(FatalSignalHandler handler) {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kFatalSignals) sigaction(signalNumber, &action, nullptr);
}

void endProcessBySignal(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
}

void endProcessBySignalOnReturn(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void waitForProcessEnd() {
  for (;;) pause();
}

long currentThreadId() { return syscall(SYS_gettid); }

}  // namespace platform::crashdump
