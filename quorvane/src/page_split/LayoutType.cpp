/*
 * Converts layout types to their text form and back. The four named types survive the round trip,
 * while an unknown value becomes an empty string and reads back as automatic detection.
 */
#include "page_split/LayoutType.h"

namespace page_split {

QString layoutTypeToString(LayoutType type) {
  switch (type) {
    case AUTO_LAYOUT_TYPE:
      return "auto-detect";
    case SINGLE_PAGE_UNCUT:
      return "single-uncut";
    case PAGE_PLUS_OFFCUT:
      return "single-cut";
    case TWO_PAGES:
      return "two-pages";
  }
  return QString();
}

LayoutType parseLayoutType(const QString& text) {
  if (text == "single-uncut") return SINGLE_PAGE_UNCUT;
  if (text == "single-cut") return PAGE_PLUS_OFFCUT;
  if (text == "two-pages") return TWO_PAGES;
  return AUTO_LAYOUT_TYPE;
}

}  // namespace page_split
