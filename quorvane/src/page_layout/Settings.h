#pragma once

#include <QSizeF>
#include <QVector>
#include <memory>
#include <optional>

#include "core/Margins.h"
#include "core/OrderByDeviationProvider.h"
#include "core/PageId.h"
#include "core/PageSequence.h"
#include "page_layout/Alignment.h"
#include "page_layout/Guide.h"
#include "page_layout/Params.h"

class PathRemapper;

namespace page_layout {

// The margins record of each page, shared by the page chains and the GUI thread, kept ordered
// by hard width and hard height so the size all aligned pages share is read from the first
// records. Every record operation holds one mutex; pages deviate by their hard margins.
class Settings {
 public:
  Settings();
  virtual ~Settings();

  // Forgets every record and deviation; the guides and the middle-rect flag stay.
  void clear();
  // Moves every record to its image's substitute path; of two records meeting on one new
  // identity the first recorded wins.
  void remapPaths(const PathRemapper& remapper);
  void removePagesMissingFrom(const PageSequence& pages);

  std::optional<Params> getPageParams(const PageId& pageId) const;
  void setPageParams(const PageId& pageId, const Params& params);
  bool isParamsNull(const PageId& pageId) const;

  // The targeted setters change one field of a record, or make a record with the defaults.
  Margins getHardMarginsMM(const PageId& pageId) const;
  void setHardMarginsMM(const PageId& pageId, const Margins& marginsMM);
  Alignment getPageAlignment(const PageId& pageId) const;
  // Whether the aggregate hard size changed.
  bool setPageAlignment(const PageId& pageId, const Alignment& alignment);
  bool isPageAutoMarginsEnabled(const PageId& pageId) const;
  void setPageAutoMarginsEnabled(const PageId& pageId, bool enabled);
  // Marks the content unmeasured and without a box.
  void invalidateContentSize(const PageId& pageId);
  // The task's one write per run: the content stage's boxes and the content size, with the
  // aggregate hard size before and after.
  Params updateContentSizeAndGetParams(const PageId& pageId, const QRectF& pageRect,
                                       const QRectF& contentRect, const QSizeF& contentSizeMM,
                                       QSizeF* aggregateBefore = nullptr,
                                       QSizeF* aggregateAfter = nullptr);

  // The largest hard width and height over the aligned pages; 0 x 0 when there are none.
  QSizeF getAggregateHardSizeMM() const;
  // The same as it would be if the page had the proposed hard size.
  QSizeF getAggregateHardSizeMM(const PageId& pageId, const QSizeF& proposedHardSizeMM,
                                const Alignment& alignment) const;

  // How far the page's hard margins lie from the mean over all pages; -1 for none.
  double deviationOf(const PageId& pageId);
  // The deviation map as the order by decreasing deviation reads it: deviationOf, each reading
  // under the lock (the map caches its mean as it is read, so it is never handed out bare).
  // Refers to these settings, which must outlive it.
  OrderByDeviationProvider::DeviationSource deviationMap();

  // Only the GUI thread and the project reader touch these; they are not locked.
  QVector<Guide>& guides() { return m_guides; }
  const QVector<Guide>& guides() const { return m_guides; }
  bool isShowingMiddleRectEnabled() const { return m_showMiddleRect; }
  void enableShowingMiddleRect(bool enabled) { m_showMiddleRect = enabled; }

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
  QVector<Guide> m_guides;
  bool m_showMiddleRect = true;
};

}  // namespace page_layout
