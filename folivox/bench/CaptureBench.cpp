// One 4000 x 3000 capture through the capture processor, stage by stage: the detection, the
// perspective crop with its edge repair, the effects 0 (a copy) and 2 (black and white), and
// the whole capture with automatic single-document crop. OpenCV's own perspective warp of the
// same quad runs beside the crop as its peer.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <opencv2/imgproc.hpp>

#include "services/CaptureProcessor.h"
#include "services/DocumentDetector.h"

namespace {

// Times the capture stages separately and then together, on one synthetic photo of a bright sheet
// lying on a dark ground. The sheet rectangle drives the drawing, the crop quad and the page cut
// out for the effects, so the stages work on the same area. The OpenCV peer repeats its corners as
// literal numbers, which must change along with it. The frame is built on first use and shared, so
// it must stay unmodified.
const QRect kSheet(600, 400, 2800, 2100);

const QImage& captureFrame() {
  static const QImage frame = [] {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(qRgb(45, 40, 38));
    QPainter painter(&image);
    painter.fillRect(kSheet, qRgb(235, 232, 225));
    for (int y = kSheet.top() + 200; y < kSheet.bottom() - 200; y += 90)
      painter.fillRect(kSheet.left() + 200, y, kSheet.width() - 400, 24, Qt::black);
    return image;
  }();
  return frame;
}

// Goes through QRectF because QRect's right() and bottom() are one less than left + width and top
// + height: the QRect corner is (3399, 2499), the QRectF corner (3400, 2500), as in the OpenCV
// peer.
QPolygonF sheetQuad() {
  const QRectF r(kSheet);
  return QPolygonF(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

void BM_CaptureDetect(benchmark::State& state) {
  DocumentDetector detector;
  for (auto _ : state) benchmark::DoNotOptimize(detector.detect(captureFrame(), false));
}

void BM_CaptureCrop(benchmark::State& state) {
  const QPolygonF quad = sheetQuad();
  for (auto _ : state)
    benchmark::DoNotOptimize(CaptureProcessor::cropPerspective(captureFrame(), quad));
}

void BM_CaptureCropOpenCvWarp(benchmark::State& state) {
  const QImage& frame = captureFrame();
  // RGB32 stores four bytes a pixel, hence CV_8UC4. The Mat only borrows the frame's pixels.
  const cv::Mat source(frame.height(), frame.width(), CV_8UC4, const_cast<uchar*>(frame.bits()),
                       size_t(frame.bytesPerLine()));
  const cv::Point2f from[] = {{600, 400}, {3400, 400}, {3400, 2500}, {600, 2500}};
  const cv::Point2f to[] = {{0, 0}, {2800, 0}, {2800, 2100}, {0, 2100}};
  const cv::Mat transform = cv::getPerspectiveTransform(from, to);
  for (auto _ : state) {
    // Declared inside the loop so that each pass allocates its own output instead of reusing the
    // last one.
    cv::Mat out;
    cv::warpPerspective(source, out, transform, cv::Size(2800, 2100));
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_CaptureEffect(benchmark::State& state) {
  CaptureProcessor processor;
  // Copies the sheet area once, before timing, so only the effect is measured.
  const QImage page = captureFrame().copy(kSheet);
  const int effect = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(processor.applyEffect(page, effect, 128));
}

void BM_CaptureWhole(benchmark::State& state) {
  // Declared before the processor that gets its address, so it is destroyed after it.
  DocumentDetector detector;
  CaptureProcessor processor;
  processor.setDetector(&detector);
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropSingle;
  params.effect = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(processor.process(captureFrame(), params));
}

}  // namespace

BENCHMARK(BM_CaptureDetect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureCrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureCropOpenCvWarp)->Unit(benchmark::kMillisecond);
// Each Arg registers a separate run, and its value reaches the benchmark as state.range(0), the
// effect number.
BENCHMARK(BM_CaptureEffect)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureWhole)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
