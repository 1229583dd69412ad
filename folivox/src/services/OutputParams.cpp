/*
 * Makes the option types known to Qt at run time, building on the Q_DECLARE_METATYPE lines in the
 * header; each string matches its type's C++ name.
 */
#include "services/OutputParams.h"

void registerOutputParamMetaTypes() {
  qRegisterMetaType<CropMode>("CropMode");
  qRegisterMetaType<OutputEffect>("OutputEffect");
  qRegisterMetaType<OutputFormat>("OutputFormat");
  qRegisterMetaType<NamingRule>("NamingRule");
  qRegisterMetaType<WatermarkPosition>("WatermarkPosition");
  qRegisterMetaType<WatermarkStyle>("WatermarkStyle");
  qRegisterMetaType<WatermarkConfig>("WatermarkConfig");
  qRegisterMetaType<ImageProcessParams>("ImageProcessParams");
}
