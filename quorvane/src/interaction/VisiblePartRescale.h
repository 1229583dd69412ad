#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTransform>

// The exact rescale of the part of `image` that `imageToWidget` puts inside a viewport of
// `viewportSize`: every pixel the area mean of the source under it, pixels on the image's edge
// not blended with the white around it. The part's top left in widget coordinates goes to
// origin. Null when nothing of the image is visible.
QImage rescaleVisiblePart(const QImage& image, const QTransform& imageToWidget,
                          const QSize& viewportSize, QPoint* origin);
