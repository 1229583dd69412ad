/*
 * Owns one device descriptor from construction to close, and turns failed system calls into
 * returned error numbers.
 */
#include "v4l2/V4l2Device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace tavisk::platform {

V4l2Device::~V4l2Device() { ::close(fd); }

int V4l2Device::openNode(const std::string& node, int& fd) {
  // O_NONBLOCK makes VIDIOC_DQBUF return EAGAIN on an empty queue, which ends the loop in
  // V4l2Reader::dequeueNewest.
  fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return fd < 0 ? -errno : 0;
}

int V4l2Device::control(unsigned long request, void* argument) const {
  int result;
  do {
    result = ioctl(fd, request, argument);
  } while (result < 0 && errno == EINTR);
  return result < 0 ? errno : 0;
}

}  // namespace tavisk::platform
