// The update helper as the end-to-end run uses it: the shipped program plus one fault hook.
// With TINDREL_STOP_AT_STAGE naming a stage of the apply phase, the helper stops itself there
// (and stops tar when it is running) so that the run can kill it at exactly that point.
// Never shipped: an installed helper must not be steerable by its environment.
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "HelperMain.h"

int main(int argc, char** argv) {
  return tindrel::runHelper(argc, argv, [](const tindrel::ApplyPoint& point) {
    const char* wanted = std::getenv("TINDREL_STOP_AT_STAGE");
    if (!wanted || std::strcmp(wanted, point.stage) != 0) return;
    if (point.extractor > 0) kill(point.extractor, SIGSTOP);
    raise(SIGSTOP);
  });
}
