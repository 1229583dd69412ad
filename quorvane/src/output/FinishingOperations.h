#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include "imaging/BWColor.h"
#include "imaging/BinaryImage.h"
#include "zones/ZoneSpline.h"

class ZoneSet;

namespace output {

using ZonePointMapper = ZoneSpline::PointMapper;

// Everything outside the content polygon (or where the mask is white) gets the colour. The
// polygon must lie within the image; the mask must have the image's size (std::invalid_argument
// otherwise).
void fillMarginsInPlace(imageproc::BinaryImage& image, const QPolygonF& contentPolygon,
                        imageproc::BWColor color);
void fillMarginsInPlace(imageproc::BinaryImage& image, const imageproc::BinaryImage& contentMask,
                        imageproc::BWColor color);
void fillMarginsInPlace(QImage& image, const imageproc::BinaryImage& contentMask,
                        const QColor& color);
void fillMarginsInPlace(QImage& image, const QPolygonF& contentPolygon, const QColor& color,
                        bool antialiasing = true);

// Where the mask is black, pure black and pure white move one level inwards, so pure values
// mark black-and-white content only. Indexed8, RGB32 and ARGB32 images.
void reserveBlackAndWhite(QImage& image, const imageproc::BinaryImage& mask);

// Fill zones by their colours (white without one); into bi-level images black below grey 128.
void applyFillZones(imageproc::BinaryImage& image, const ZoneSet& zones,
                    const ZonePointMapper& mapper);
void applyFillZones(QImage& image, const ZoneSet& zones, const ZonePointMapper& mapper,
                    bool antialiasing = true);
void applyFillZones(QImage& image, const ZoneSet& zones, const QTransform& xform,
                    bool antialiasing = true);
// Mixed pages: the black-and-white part (where the picture mask is black) gets the zones
// without antialiasing, the pictures with.
void applyFillZonesMixed(QImage& image, const ZoneSet& zones, const ZonePointMapper& mapper,
                         const imageproc::BinaryImage& pictureMask, bool blackAndWhiteOnly);
void fillAllZones(imageproc::BinaryImage& image, const ZoneSet& zones,
                  const ZonePointMapper& mapper, imageproc::BWColor color);

// Resampled through the transform into its own rectangle; nothing for the identity.
void applyTransform(imageproc::BinaryImage& image, const QTransform& xform,
                    imageproc::BWColor outside);
void applyTransform(QImage& image, const QTransform& xform, const QColor& outside);

// The pattern and its three quarter turns, each replaced with white surroundings.
void hitMissReplaceRotated(imageproc::BinaryImage& image, const char* pattern, int width,
                           int height);

}  // namespace output
