// A camera frame source whose picture the test sets.
#pragma once

#include "services/CameraFrameSource.h"

namespace folivox::testing {

class StillCamera : public CameraFrameSource {
 public:
  QImage currentFrame() const override { return frame; }
  QImage snapshotFrame() const override { return frame.copy(); }
  QList<QSize> currentDeviceResolutions() const override { return {}; }
  void pauseFrames() override { paused = true; }
  void resumeFrames() override { paused = false; }

  QImage frame;
  bool paused = false;
};

}  // namespace folivox::testing
