// The one crossing of pixels between Qt images and SDK images. Every crossing copies, so no
// QImage points into SDK memory and no SDK image into QImage memory: each side frees its own
// buffers and a picture may outlive the object it came from. Reentrant, no state.
#pragma once

#include <QImage>
#include <memory>

#include "tavisk/tavisk_image.h"

// An SDK image held by the application; the last owner releases its reference.
using SharedTaviskImage = std::shared_ptr<tavisk_image>;

// A new SDK image holding a copy of `image`; empty for a null image or a refused copy.
SharedTaviskImage toTaviskImage(const QImage& image);

// A new SDK image holding a copy of the pixels a (borrowed) view describes; empty on failure.
SharedTaviskImage copyTaviskImage(const tavisk_image_view* view);

// A QImage copy of the view's pixels, or a null image for a view that fails the checks. With a
// target, a target of the same size and format that no other QImage shares is refilled in
// place (no allocation); the result then shares its pixels with the target.
QImage imageFromTaviskView(const tavisk_image_view* view, QImage* target = nullptr);

// A QImage copy of `image`, converted to `wanted` unless that is Format_Invalid. Takes over the
// caller's reference and releases it on every path; null is allowed.
QImage imageFromTaviskImage(tavisk_image* image, QImage::Format wanted = QImage::Format_Invalid);
