#pragma once

#include "tavisk/tavisk_core.h"

namespace tavisk {

// The one log sink of the SDK: formats into a 1024-byte line and hands it to the callback set
// with tavisk_set_log_callback, on the calling thread. Without a callback nothing is formatted.
void writeLog(tavisk_log_level level, const char* module, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void setLogCallback(tavisk_log_callback callback, void* userData);

}  // namespace tavisk
