#pragma once

#include <QPolygonF>
#include <QRect>
#include <vector>

#include "imaging/BWColor.h"

class Zone;
class ZoneSet;

namespace imageproc {
class BinaryImage;
}

namespace output {

// The rectangles holding the pixels of `color`, rows merged while they lie within 16 pixels of
// each other; with a sensitivity below 100 their edges are trimmed to solid rows and columns.
std::vector<QRect> findPictureRects(const imageproc::BinaryImage& mask, imageproc::BWColor color,
                                    int sensitivity);

// A zone the rendering found: a picture (Painter2) of category Auto.
Zone makeAutoPictureZone(const QPolygonF& polygon);

// Drops the zones of category Auto, keeping the others in order.
void removeAutoZones(ZoneSet& zones);

}  // namespace output
