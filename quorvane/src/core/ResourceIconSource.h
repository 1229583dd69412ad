#pragma once

#include "core/IconProvider.h"

// The library's own icons, drawn for it and compiled in: ":/icons/<name>.svg".
class ResourceIconSource : public IconProvider::IconSource {
 public:
  ResourceIconSource();

  // An empty icon for a name the library has no drawing of.
  QIcon icon(const QString& name) const override;
};
