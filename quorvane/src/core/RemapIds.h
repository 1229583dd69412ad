#pragma once

#include "core/ImageId.h"
#include "core/PageId.h"

class PathRemapper;

// The identity with its file path replaced by the remapper's substitute.
ImageId remapImageId(const ImageId& imageId, const PathRemapper& remapper);
PageId remapPageId(const PageId& pageId, const PathRemapper& remapper);
