/* Audio capture devices: the machine's microphones and their formats. */
#ifndef TAVISK_AUDIO_H
#define TAVISK_AUDIO_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"

TAVISK_BEGIN_DECLS

/* Opaque handle, one per endpoint for the life of the process. */
typedef struct tavisk_audio_device tavisk_audio_device;

typedef struct tavisk_audio_device_info {
  char name[256];
  int32_t channels; /* 1 or 2 */
  int32_t sampleRate;
  int32_t bitsPerSample;
} tavisk_audio_device_info;

/* Refreshes the list and returns its size. */
TAVISK_API int tavisk_get_audio_device_count(void);
/* From the last refresh; null outside the list. */
TAVISK_API tavisk_audio_device* tavisk_get_audio_device(int index);
/* Refreshes the list; null when there is no default microphone. */
TAVISK_API tavisk_audio_device* tavisk_get_default_audio_device(void);
/* Null for a device no longer listed; the text stays valid for the life of the process. */
TAVISK_API const char* tavisk_audio_device_get_name(tavisk_audio_device* device);
/* 0, or -1 for a null record or a device no longer listed. */
TAVISK_API int tavisk_audio_device_get_info(tavisk_audio_device* device,
                                            tavisk_audio_device_info* out);

TAVISK_END_DECLS

#endif
