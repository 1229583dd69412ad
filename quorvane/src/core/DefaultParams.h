#pragma once

#include <QSizeF>

#include "core/AutoManualMode.h"
#include "core/Dpi.h"
#include "core/Margins.h"
#include "core/OrthogonalRotation.h"
#include "core/Units.h"
#include "output/ColorParams.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"
#include "output/PictureShapeOptions.h"
#include "output/SplittingOptions.h"
#include "page_layout/Alignment.h"
#include "page_split/LayoutType.h"

class QDomElement;

// The values a stage starts a page from when it holds none for it (lengths in `units`); as
// built, the "Default" profile's.
struct DefaultParams {
  struct FixOrientation {
    OrthogonalRotation imageRotation;
  };
  struct Deskew {
    double angleDegrees = 0.0;
    AutoManualMode mode = AutoManualMode::MODE_AUTO;
  };
  struct PageSplit {
    page_split::LayoutType layoutType = page_split::AUTO_LAYOUT_TYPE;
  };
  struct SelectContent {
    QSizeF pageRectSize{210, 297};
    bool contentDetectEnabled = true;
    AutoManualMode pageDetectMode = AutoManualMode::MODE_DISABLED;
    bool fineTuneCorners = false;
  };
  struct PageLayout {
    Margins hardMargins{10, 5, 10, 5};
    page_layout::Alignment alignment;
    bool autoMargins = false;
  };
  struct Output {
    Dpi dpi{600, 600};
    output::ColorParams colorParams;
    output::SplittingOptions splittingOptions;
    output::PictureShapeOptions pictureShapeOptions;
    output::DepthPerception depthPerception{2.0};
    output::DewarpingOptions dewarpingOptions{output::DewarpingOptions::Off, true};
    double despeckleLevel = 1.0;
  };

  // A profile file's "default-params" element: what is absent reads as its reader's empty
  // value (0, false, an empty size), not as the "Default" profile's.
  static DefaultParams fromXml(const QDomElement& element);

  FixOrientation fixOrientation;
  Deskew deskew;
  PageSplit pageSplit;
  SelectContent selectContent;
  PageLayout pageLayout;
  Output output;
  Units units = MILLIMETRES;
};
