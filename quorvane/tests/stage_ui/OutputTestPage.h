#pragma once

#include "core/ImageId.h"
#include "core/PageId.h"

// The one page the output views' tests show.
inline const PageId kOutputTestPage(ImageId("/scans/p1.tif", 0), PageId::Single);
