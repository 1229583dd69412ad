#pragma once

#include <linux/videodev2.h>

#include <string>

namespace tavisk::platform {

// An open V4L2 device node; shared by the source, its reader and its controls.
class V4l2Device {
 public:
  explicit V4l2Device(int fd) : fd(fd) {}
  ~V4l2Device();
  V4l2Device(const V4l2Device&) = delete;
  V4l2Device& operator=(const V4l2Device&) = delete;

  // Opens the node non-blocking; -errno on failure.
  static int openNode(const std::string& node, int& fd);
  // ioctl retried on EINTR; 0 or errno.
  int control(unsigned long request, void* argument) const;
  int descriptor() const { return fd; }

 private:
  int fd;
};

}  // namespace tavisk::platform
