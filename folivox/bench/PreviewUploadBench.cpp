// The live path of the preview at 3840 x 2160: one frame handed to the widget (texture upload)
// and one paint of the textured quad, finished on the GPU, against a plain copy of the frame's
// bytes as the floor. Needs a display with OpenGL: run under xvfb-run (Mesa llvmpipe there).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstring>
#include <vector>

#include "views/shared/SharedPreviewWidget.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// The program's main made it.
QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

QImage makeFrame(int shade) {
  QImage frame(kWidth, kHeight, QImage::Format_RGB32);
  frame.fill(QColor(shade, 255 - shade, 128));
  return frame;
}

void BM_PreviewUploadAndPaint(benchmark::State& state) {
  application();
  SharedPreviewWidget widget;
  widget.resize(1280, 720);
  widget.show();
  QApplication::processEvents();
  if (widget.context() == nullptr || !widget.context()->isValid()) {
    state.SkipWithError("no OpenGL context (run under xvfb-run)");
    return;
  }
  // Two frames alternate so every upload carries new pixels.
  const QImage frames[] = {makeFrame(40), makeFrame(200)};
  int i = 0;
  for (auto _ : state) {
    widget.onFrameReceived(frames[i++ & 1]);
    widget.repaint();
    widget.makeCurrent();
    widget.context()->functions()->glFinish();
    widget.doneCurrent();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kWidth) * kHeight * 4);
  state.SetLabel(reinterpret_cast<const char*>(
      (widget.makeCurrent(), widget.context()->functions()->glGetString(GL_RENDERER))));
}

void BM_FrameCopyFloor(benchmark::State& state) {
  const QImage frame = makeFrame(40);
  std::vector<uchar> target(frame.sizeInBytes());
  for (auto _ : state) {
    std::memcpy(target.data(), frame.constBits(), target.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(target.size()));
}

}  // namespace

BENCHMARK(BM_PreviewUploadAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameCopyFloor)->Unit(benchmark::kMillisecond);
