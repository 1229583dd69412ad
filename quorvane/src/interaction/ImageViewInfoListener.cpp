#include "interaction/ImageViewInfoListener.h"

// Out of line, so the meta-object of the type lives in the library.
ImageViewInfoListener::~ImageViewInfoListener() = default;
