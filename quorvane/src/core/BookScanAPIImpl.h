#pragma once

#include "core/PageProcessingState.h"
#include "quorvane/BookScanAPI.h"

// The interface's state; its definition is for the library and its own test host.
struct BookScanAPI::Impl : PageProcessingState {};
