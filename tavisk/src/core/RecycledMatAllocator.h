#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// Matrices whose pixel buffers go back to a pool when released instead of back to the system,
// for the large images a per-frame analysis makes on every call: a buffer fresh from the system
// costs a page fault per 4 KB on first touch, more than the arithmetic done in it. The pool is
// shared by all threads (under a lock) and holds at most a bounded number of bytes.
cv::MatAllocator* recycledMatAllocator();

// An empty matrix that takes its buffer from the pool when it is created.
cv::Mat recycledMat();

}  // namespace tavisk
