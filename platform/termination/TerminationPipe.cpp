#include "termination/TerminationPipe.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace platform::termination {
namespace {

// Read end, write end; the handler reaches it without the object.
int signalPipe[2] = {-1, -1};

void onSignal(int signalNumber) {
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

void setHandlers(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

TerminationPipe::TerminationPipe() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  setHandlers(&onSignal, SA_RESTART);
}

TerminationPipe::~TerminationPipe() {
  setHandlers(SIG_DFL, 0);
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

bool TerminationPipe::isOpen() const { return signalPipe[0] >= 0; }

int TerminationPipe::readDescriptor() const { return signalPipe[0]; }

int TerminationPipe::takeRequest() {
  unsigned char byte = 0;
  return ::read(signalPipe[0], &byte, 1) == 1 ? byte : -1;
}

}  // namespace platform::termination
