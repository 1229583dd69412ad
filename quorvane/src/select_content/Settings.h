#pragma once

#include "core/PageParamsStore.h"
#include "select_content/Params.h"

namespace select_content {

// The content and page boxes of each page; pages deviate by their content's diagonal.
class Settings : public PageParamsStore<Params> {
 public:
  Settings();
};

}  // namespace select_content
