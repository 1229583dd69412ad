#include "bookscan/surface/AreaResizeInBands.h"

#include <algorithm>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "bookscan/pipeline/ParallelWork.h"

namespace quendal::bookscan {

void resizeAreaInBands(const cv::Mat& source, cv::Mat& reduced, cv::Size size, int maxWorkers) {
  // Output row r * outputPeriod starts exactly at source row r * sourcePeriod.
  const int common = std::gcd(source.rows, size.height);
  const int outputPeriod = common > 0 ? size.height / common : 0;
  const int sourcePeriod = common > 0 ? source.rows / common : 0;
  const int bands = std::min(maxWorkers, common);
  if (bands < 2 || size.empty() || size.width > source.cols || size.height >= source.rows) {
    cv::resize(source, reduced, size, 0, 0, cv::INTER_AREA);
    return;
  }
  reduced.create(size, source.type());
  parallelFor(
      bands,
      [&](int band) {
        const int first = band * common / bands, last = (band + 1) * common / bands;
        const cv::Mat from = source.rowRange(first * sourcePeriod, last * sourcePeriod);
        cv::Mat into = reduced.rowRange(first * outputPeriod, last * outputPeriod);
        // The band's own output: same size and type, so resize writes into it in place.
        cv::resize(from, into, into.size(), 0, 0, cv::INTER_AREA);
      },
      bands);
}

}  // namespace quendal::bookscan
