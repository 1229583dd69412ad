#include "core/RemapIds.h"

#include "core/RemappablePath.h"

ImageId remapImageId(const ImageId& imageId, const PathRemapper& remapper) {
  return ImageId(
      remapper.substitutionPathFor(RemappablePath(imageId.filePath(), RemappablePath::File)),
      imageId.page());
}

PageId remapPageId(const PageId& pageId, const PathRemapper& remapper) {
  return PageId(remapImageId(pageId.imageId(), remapper), pageId.subPage());
}
