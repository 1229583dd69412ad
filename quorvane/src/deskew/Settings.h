#pragma once

#include "core/PageParamsStore.h"
#include "deskew/Params.h"

namespace deskew {

// The deskew angle of each page; pages deviate by their signed angle.
class Settings : public PageParamsStore<Params> {
 public:
  Settings() : PageParamsStore([](const Params& params) { return params.angleDegrees; }) {}
};

}  // namespace deskew
