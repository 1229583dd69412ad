/*
 * Maps a layout type to an icon name and asks the shared provider for it; a value outside the
 * enumeration leaves the name null and skips the provider.
 */
#include "page_split/LayoutTypeIcon.h"

#include "core/IconProvider.h"

namespace page_split {

QIcon layoutTypeIcon(LayoutType layoutType) {
  const char* name = nullptr;
  switch (layoutType) {
    case AUTO_LAYOUT_TYPE:
      name = "layout_type_auto";
      break;
    case SINGLE_PAGE_UNCUT:
      name = "single_page_uncut";
      break;
    case PAGE_PLUS_OFFCUT:
      name = "right_page_plus_offcut";
      break;
    case TWO_PAGES:
      name = "two_pages";
      break;
  }
  return name ? IconProvider::getInstance().getIcon(name) : QIcon();
}

}  // namespace page_split
