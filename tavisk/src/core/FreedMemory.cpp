/*
 * Asks glibc to release free heap pages, keeping no spare top padding.
 */
#include "core/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace tavisk {

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tavisk
