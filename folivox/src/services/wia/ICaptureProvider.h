// Where the scanner pipe's server gets its camera: the application's camera service in the
// program, a scripted fake in tests. Both operations return a quendal::wia::Status.
#pragma once

#include "protocol/WiaProtocol.h"

namespace quendal::wia {

class ICaptureProvider {
 public:
  virtual ~ICaptureProvider() = default;
  virtual Status capabilities(DeviceCapabilities& capabilities) = 0;
  virtual Status capture(const CaptureRequest& request, CapturedImage& image) = 0;
};

}  // namespace quendal::wia
