// Document detection on the live preview, shared by the photo and the document view models:
// the gate decides per frame whether a pass starts, the pass works on a copy at most 640 pixels
// wide on a pool thread and its corners are scaled back to the frame; a generation counter
// marks passes started before the last activation or crop change as stale. The owner runs the
// task and closes every pass when its result arrives. GUI thread only, except `detect*`.
#pragma once

#include <QFuture>
#include <QImage>
#include <functional>
#include <optional>

#include "services/DetectionResult.h"
#include "services/PreviewDetectionGate.h"

class IDetector;
class QObject;

struct PreviewDetectionRequest {
  QImage image;  // the frame, reduced to at most 640 pixels width
  bool multi = false;
  double scaleX = 1.0;  // frame size over image size
  double scaleY = 1.0;
  quint64 generation = 0;
};

class PreviewDetection {
 public:
  static constexpr int kMaxWidth = 640;

  PreviewDetection();

  // Milliseconds of the gate clock, or of the source that tests install.
  qint64 now() const;
  void setClockSource(std::function<qint64()> source) { clockSource_ = std::move(source); }

  // Passes in flight become stale and the gate forgets its last thumbnail; with `force` the
  // next frame is examined at once.
  void restart(bool force);
  // A pass on `frame` when the gate lets one start now; the pass is then in flight.
  std::optional<PreviewDetectionRequest> begin(const QImage& frame, bool multi);
  // Closes the pass whose result arrived, kept or not: the pause until the next one is twice
  // its duration, 2 to 10 s.
  void finish() { gate_.markFinished(now()); }
  // Closes the pass; true when its result is still wanted and not stale.
  bool complete(quint64 generation, bool wanted) {
    finish();
    return wanted && isCurrent(generation);
  }
  bool isCurrent(quint64 generation) const { return generation == generation_; }
  quint64 generation() const { return generation_; }
  PreviewDetectionGate& gate() { return gate_; }
  const PreviewDetectionGate& gate() const { return gate_; }

  // On a pool thread: the detector's answer in frame pixels; no crops are made.
  static DetectionResult detectSingle(IDetector* detector, const PreviewDetectionRequest& request);
  static MultiDetectionResult detectMultiple(IDetector* detector,
                                             const PreviewDetectionRequest& request);
  // Runs the pass on the global pool; its result and generation reach `onSingle` or `onMulti`
  // queued on `owner`'s thread (dropped when the owner is gone).
  static QFuture<void> launch(QObject* owner, IDetector* detector,
                              const PreviewDetectionRequest& request,
                              std::function<void(quint64, const DetectionResult&)> onSingle,
                              std::function<void(quint64, const MultiDetectionResult&)> onMulti);
  // The first document of a multiple result, or an empty one.
  static DetectionResult firstOf(const MultiDetectionResult& results) {
    return results.isEmpty() ? DetectionResult() : results.first();
  }

 private:
  PreviewDetectionGate gate_;
  std::function<qint64()> clockSource_;
  quint64 generation_ = 0;
};
