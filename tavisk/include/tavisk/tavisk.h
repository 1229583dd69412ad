/* The SDK's flat C interface: include this header alone and link with -ltavisk. */
#ifndef TAVISK_TAVISK_H
#define TAVISK_TAVISK_H

#include "tavisk/tavisk_book.h"
#include "tavisk/tavisk_bookscan_control.h"
#include "tavisk/tavisk_color_mode.h"
#include "tavisk/tavisk_audio.h"
#include "tavisk/tavisk_barcode.h"
#include "tavisk/tavisk_core.h"
#include "tavisk/tavisk_device.h"
#include "tavisk/tavisk_image.h"
#include "tavisk/tavisk_imageops.h"
#include "tavisk/tavisk_ocr.h"
#include "tavisk/tavisk_recorder.h"
#include "tavisk/tavisk_image_export.h"
#include "tavisk/tavisk_watermark.h"

#endif
