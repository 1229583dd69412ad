#pragma once

// The codec of finished book pages: page kinds and spreads, the PNG reader and writers with
// their parallel band compressor, and the PDF writer. Free functions without state, callable
// from any thread.

#include "utils/BookPagePdfWriter.h"
#include "utils/PackedPngReader.h"
#include "utils/PageImageKinds.h"
#include "utils/StampDeflate.h"
#include "utils/TonePngWriter.h"
