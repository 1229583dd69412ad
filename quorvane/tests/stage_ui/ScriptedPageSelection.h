#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <set>

#include "core/ImageMetadata.h"
#include "core/PageSelectionAccessor.h"

// The host's page list as a test scripts it: pages p1, p2 ... in display order, a selection,
// and the selected ranges the host would report.
class ScriptedPageSelection : public PageSelectionProvider {
 public:
  static PageId page(int n) {
    return PageId(ImageId(QString("/scans/p%1.tif").arg(n), 0), PageId::Single);
  }

  static std::set<PageId> pages(std::initializer_list<int> numbers) {
    std::set<PageId> set;
    for (int n : numbers) set.insert(page(n));
    return set;
  }

  // `count` pages in display order, of images at `dpi` (none by default).
  explicit ScriptedPageSelection(int count, const Dpi& dpi = Dpi()) {
    for (int n = 1; n <= count; ++n) {
      all.append(PageInfo(page(n), ImageMetadata(QSize(), dpi), 1, false, false));
    }
  }

  PageSequence allPages() const override { return all; }
  std::set<PageId> selectedPages() const override { return selected; }
  QList<PageRange> selectedRanges() const override { return ranges; }

  // Selects the pages, as one range of consecutive ones per run the test gives.
  void select(std::initializer_list<std::initializer_list<int>> runs) {
    for (const auto& run : runs) {
      PageRange range;
      for (int n : run) {
        range.append(page(n));
        selected.insert(page(n));
      }
      ranges.append(range);
    }
  }

  PageSequence all;
  std::set<PageId> selected;
  QList<PageRange> ranges;
};

inline PageSelectionAccessor accessorOf(const std::shared_ptr<ScriptedPageSelection>& selection) {
  return PageSelectionAccessor(selection);
}
