#pragma once

// The library is built with hidden visibility; only the classes marked with this macro are
// exported from libQuorvane.so. The static library used by the tests needs no marking.
#define QUORVANE_EXPORT __attribute__((visibility("default")))
