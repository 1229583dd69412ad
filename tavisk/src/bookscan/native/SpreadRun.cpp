// Placeholder until the spread run lands; replaced whole by its code.
#include "bookscan/native/SpreadRun.h"

#include <stdexcept>

namespace quendal::bookscan::native_spread {

void processSpread(SpreadResult&, const cv::Mat&, const std::filesystem::path&,
                   const std::filesystem::path&, int, const std::filesystem::path&,
                   const std::filesystem::path&, bool, std::unique_ptr<StageTimer>,
                   const std::string&, const qd_bookscan_picture_options*,
                   const FinalSamplingSource*, const std::string&) {
  throw std::logic_error("The spread run is not built yet");
}

}  // namespace quendal::bookscan::native_spread
