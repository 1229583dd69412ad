#pragma once

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <cstdint>

#include "quorvane/QuorvaneExport.h"

namespace page_splitter {

// Two pages and single-cut are numbered the other way round than in the split stage.
enum LayoutType : int32_t { AutoDetect = 0, SingleUncut = 1, TwoPages = 2, SingleCut = 3 };

struct QUORVANE_EXPORT SplitResult {
  int32_t layoutType = SingleUncut;
  // The page outline's bounding box, in image pixels.
  QRectF pageRect;
  QLineF cutter1;
  QLineF cutter2;
  bool valid = false;
};

// Finds whether an image holds one page, one page between offcuts or two facing pages.
class QUORVANE_EXPORT PageSplitter {
 public:
  PageSplitter();
  ~PageSplitter();
  PageSplitter(const PageSplitter&) = delete;
  PageSplitter& operator=(const PageSplitter&) = delete;

  void setDpi(int dpi);
  // Stored; nothing reads it.
  void setDebugEnabled(bool enabled);

  // Any type other than the four is automatic detection. A failed detection is not valid.
  SplitResult splitPages(const QImage& image, LayoutType type);

  // Two pages only: the halves either side of the cutter's middle.
  QRectF getLeftPageRect(const SplitResult& result) const;
  QRectF getRightPageRect(const SplitResult& result) const;
  // Single-cut only: between the two cutters' middles.
  QRectF getMainPageRect(const SplitResult& result) const;

  // The matching part of the image; null when there is none.
  QImage extractLeftPage(const QImage& image, const SplitResult& result) const;
  QImage extractRightPage(const QImage& image, const SplitResult& result) const;
  QImage extractMainPage(const QImage& image, const SplitResult& result) const;

 private:
  struct Impl;
  Impl* m_impl;
};

}  // namespace page_splitter
