#pragma once

#include <QRectF>
#include <QTransform>

namespace output {

// The post-deskew turn of a dewarped page: about the centre of its output rectangle.
QTransform rotationAboutCenter(const QRectF& rect, double degrees);

}  // namespace output
