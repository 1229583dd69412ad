#pragma once

#include <QPointF>
#include <QRect>
#include <boost/function.hpp>

class ImageTransformation;

namespace output {

struct Params;

// How the fill-zone editor moves zones between the source image and the output image: through
// the page's dewarping when it has a usable model, else through its transformation.
struct FillZoneMappers {
  using PointMapper = boost::function<QPointF(const QPointF&)>;

  // A point the dewarping cannot place (crossing curves) goes through the transformation, so a
  // damaged model never stops the editor.
  static FillZoneMappers forPage(const Params& params, const ImageTransformation& xform,
                                 const QRect& contentRect);

  PointMapper originalToOutput;
  PointMapper outputToOriginal;
};

}  // namespace output
