#pragma once

#include "v4l2/V4l2Device.h"
#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

// An opened V4L2 capture node: the formats it can deliver as BGRA, its controls, its reader.
class V4l2Source : public VideoSource {
 public:
  explicit V4l2Source(std::shared_ptr<V4l2Device> device);
  std::vector<VideoMediaType> mediaTypes() override;
  std::shared_ptr<CameraControls> controls() override;
  VideoStatus createReader(std::shared_ptr<VideoReaderCallback> callback,
                           std::unique_ptr<VideoReader>& out) override;

 private:
  std::shared_ptr<V4l2Device> device;
  std::shared_ptr<CameraControls> deviceControls;
};

}  // namespace tavisk::platform
