/*
 * Binds the type names of zone properties to the functions that build them.
 */
#include "output/ZonePropFactories.h"

#include "output/FillColorProperty.h"
#include "output/PictureLayerProperty.h"
#include "output/ZoneCategoryProperty.h"

namespace output {

FillZonePropFactory::FillZonePropFactory() {
  registerCreator("FillColorProperty", &FillColorProperty::construct);
}

PictureZonePropFactory::PictureZonePropFactory() {
  // The key differs from the class's name, so renaming the class must not change it.
  registerCreator("PictureZoneProperty", &PictureLayerProperty::construct);
  registerCreator("ZoneCategoryProperty", &ZoneCategoryProperty::construct);
}

}  // namespace output
