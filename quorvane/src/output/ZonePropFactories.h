#pragma once

#include "zones/PropertyFactory.h"

namespace output {

// Reads the properties of fill zones: "FillColorProperty".
class FillZonePropFactory : public PropertyFactory {
 public:
  FillZonePropFactory();
};

// Reads the properties of picture zones: "PictureZoneProperty", "ZoneCategoryProperty".
class PictureZonePropFactory : public PropertyFactory {
 public:
  PictureZonePropFactory();
};

}  // namespace output
