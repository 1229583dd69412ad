#pragma once

// Installs a run control on the test's thread for its lifetime and records the stages reported
// under it; `cancel` set before a call stops that call, and `cancelAt` stops it when that stage
// is reported.

#include <cstdint>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_control.h"

namespace quendal::bookscan::testing {

class StageRecorder {
 public:
  StageRecorder() { qd_bookscan_set_control(&cancel, 0, &StageRecorder::record, this); }
  ~StageRecorder() { qd_bookscan_clear_control(); }
  StageRecorder(const StageRecorder&) = delete;
  StageRecorder& operator=(const StageRecorder&) = delete;

  std::vector<std::string> stages;
  uint8_t cancel = 0;
  std::string cancelAt;

 private:
  static void record(const char* stage, void* user) {
    StageRecorder& recorder = *static_cast<StageRecorder*>(user);
    recorder.stages.emplace_back(stage);
    if (recorder.stages.back() == recorder.cancelAt)
      __atomic_store_n(&recorder.cancel, 1, __ATOMIC_SEQ_CST);
  }
};

}  // namespace quendal::bookscan::testing
