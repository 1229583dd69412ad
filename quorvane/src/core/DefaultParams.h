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

// The values a stage starts a page from when it holds none for it: the built-in "Default"
// profile (lengths in `units`).
struct DefaultParams {
  struct FixOrientation {
    OrthogonalRotation imageRotation;
  };
  struct PageSplit {
    page_split::LayoutType layoutType = page_split::AUTO_LAYOUT_TYPE;
  };
  struct Deskew {
    double angleDegrees = 0.0;
    AutoManualMode mode = AutoManualMode::MODE_AUTO;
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

  FixOrientation fixOrientation;
  PageSplit pageSplit;
  Deskew deskew;
  SelectContent selectContent;
  PageLayout pageLayout;
  Output output;
  Units units = MILLIMETRES;

  // The current profile; only the built-in one so far.
  static const DefaultParams& current() {
    static const DefaultParams params;
    return params;
  }
};
