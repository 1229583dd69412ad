#pragma once

#include <array>
#include <memory>

class OutputFileNamer;
class PageId;
struct PageProcessingState;

namespace fix_orientation {
class Task;
}
namespace page_split {
class Task;
}
namespace deskew {
class Task;
}
namespace select_content {
class Task;
}
namespace page_layout {
class Task;
}
namespace output {
class Task;
}

// The tasks made for one page, each holding the task of the stage after it (empty when that
// stage has none, which ends the chain there).
struct StageChain {
  // Indexed by stage, fix orientation 0 to output 5.
  using StageSet = std::array<bool, 6>;

  // The configuration's switches.
  static StageSet enabledStages(const PageProcessingState& state);
  // The last enabled stage, -1 when none is.
  static int lastEnabledStage(const PageProcessingState& state);
  // Whether a batch chain, from the first stage in `stages` to the stage before the first gap
  // after it, reaches the output stage.
  static bool reachesOutput(const StageSet& stages);

  // Tasks for the stages in `stages`, made from output back to fix orientation.
  StageChain(const PageProcessingState& state, const PageId& page, const OutputFileNamer& namer,
             const StageSet& stages, bool batchProcessing, bool debug);

  std::shared_ptr<fix_orientation::Task> fixOrientation;
  std::shared_ptr<page_split::Task> pageSplit;
  std::shared_ptr<deskew::Task> deskew;
  std::shared_ptr<select_content::Task> selectContent;
  std::shared_ptr<page_layout::Task> pageLayout;
  std::shared_ptr<output::Task> output;
};
