// Requests to end the program (SIGTERM from a session logout, SIGINT from Ctrl+C), in place of
// the console control handler and the end-session message: the signal handler only writes the
// signal number into a socket pair, whose reading end an event loop watches. One at a time.
#pragma once

namespace platform::termination {

class TerminationPipe {
 public:
  // Makes the pipe and installs the handlers; when the pipe cannot be made nothing is
  // installed and isOpen() is false.
  TerminationPipe();
  // Gives SIGTERM and SIGINT back their default actions and closes the pipe.
  ~TerminationPipe();
  TerminationPipe(const TerminationPipe&) = delete;
  TerminationPipe& operator=(const TerminationPipe&) = delete;

  bool isOpen() const;
  // The end to watch for reading.
  int readDescriptor() const;
  // The signal number of one waiting request, or -1 when none could be read.
  int takeRequest();
};

}  // namespace platform::termination
