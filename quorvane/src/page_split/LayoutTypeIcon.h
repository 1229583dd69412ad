#pragma once

#include <QIcon>

#include "page_split/LayoutType.h"

namespace page_split {

// The picture of a layout type; empty for a value that is none.
QIcon layoutTypeIcon(LayoutType layoutType);

}  // namespace page_split
