#pragma once

#include <cstddef>
#include <cstdint>

namespace mcalc {

// Hands out scratch storage for matrix work. Nothing is returned individually: everything
// lives until the allocator itself is destroyed. Allocators are concrete local objects, never
// deleted through this interface.
template <typename T>
class AbstractAllocator {
 public:
  virtual T* allocateValues(size_t n) = 0;
  virtual uint64_t* allocateIndices(size_t n) = 0;

 protected:
  ~AbstractAllocator() = default;
};

}  // namespace mcalc
