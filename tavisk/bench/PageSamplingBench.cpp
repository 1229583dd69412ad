// Sampling a 12 MP page out of a 4000 x 3000 photo through a slightly warped lattice on 4
// workers, beside cv::remap bicubic of the same source positions on 4 OpenCV threads, both in
// the same iteration.

#include <benchmark/benchmark.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/surface/PageSampling.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

void BM_SamplePageImage12MP(benchmark::State& state) {
  const cv::Size size(4000, 3000);
  cv::Mat photo(size, CV_8UC3);
  cv::randu(photo, 0, 255);
  cv::GaussianBlur(photo, photo, {0, 0}, 1.2);  // print-like edges, not pure noise
  BookPageSurface surface;
  surface.supportMask = cv::Mat(size, CV_8U, cv::Scalar(255));
  // 65 x 97 nodes span 64 x 96 cells, with positions normalised to -1..1 across the photo. The bow
  // is 0 at both sides and 0.02 in the middle column, about 30 pixels of 3000. The largest value
  // is -0.97 + 1.94 + 0.02 = 0.99, so no node leaves the photo.
  cv::Mat lattice(65, 97, CV_32FC2);
  for (int r = 0; r < lattice.rows; ++r)
    for (int c = 0; c < lattice.cols; ++c) {
      const float u = c / 96.0f, v = r / 64.0f;
      const float bow = 0.02f * (1 - (2 * u - 1) * (2 * u - 1));
      lattice.at<cv::Vec2f>(r, c) = {-0.97f + 1.94f * u, -0.97f + 1.94f * v + bow};
    }
  const cv::Size output(4000, 3000);
  // The maps are filled before the loop, so remap is not charged for interpolating the lattice. A
  // normalised -0.97 becomes 3999 * 0.03 / 2, about pixel 60. Dividing by width - 1 puts the last
  // column exactly on the lattice's last node.
  cv::Mat mapX(output, CV_32F), mapY(output, CV_32F);
  for (int r = 0; r < output.height; ++r)
    for (int c = 0; c < output.width; ++c) {
      const cv::Point2f n =
          sampleGridBilinear(lattice, c / float(output.width - 1), r / float(output.height - 1));
      mapX.at<float>(r, c) = (size.width - 1) * (n.x + 1) * 0.5f;
      mapY.at<float>(r, c) = (size.height - 1) * (n.y + 1) * 0.5f;
    }
  // The thread count is a setting of the whole process, so it is saved here and put back after the
  // loop; otherwise later benchmarks would run on 4 threads.
  const int threads = cv::getNumThreads();
  cv::setNumThreads(4);
  std::vector<double> ours, peer;
  UVDocResult result;
  cv::Mat remapped;
  for (auto _ : state) {
    ours.push_back(millisecondsOf([&] {
      samplePageImage(photo, surface, lattice, cv::Matx33d::eye(), size, output, result, true);
    }));
    peer.push_back(millisecondsOf([&] {
      cv::remap(photo, remapped, mapX, mapY, cv::INTER_CUBIC, cv::BORDER_CONSTANT,
                cv::Scalar::all(255));
    }));
    benchmark::DoNotOptimize(result.image.data);
    benchmark::DoNotOptimize(remapped.data);
  }
  cv::setNumThreads(threads);
  const double oursMs = medianOf(ours), peerMs = medianOf(peer);
  state.counters["oursMs"] = oursMs;
  state.counters["remapMs"] = peerMs;
  state.counters["ratio"] = oursMs / peerMs;
}
BENCHMARK(BM_SamplePageImage12MP)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

}  // namespace
