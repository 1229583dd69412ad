#pragma once

#include <QString>

namespace page_split {

// The layout a user asks for an image.
enum LayoutType : int {
  AUTO_LAYOUT_TYPE = 0,
  SINGLE_PAGE_UNCUT = 1,
  PAGE_PLUS_OFFCUT = 2,
  TWO_PAGES = 3
};

// "auto-detect", "single-uncut", "single-cut", "two-pages"; empty for any other value.
QString layoutTypeToString(LayoutType type);
// "single-uncut", "single-cut" and "two-pages"; every other text is automatic detection.
LayoutType parseLayoutType(const QString& text);

}  // namespace page_split
