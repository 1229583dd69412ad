/*
 * Keeps one record per page in a Boost multi-index container that finds it by page id, remembers
 * insertion order and sorts by hard width and by hard height. The public methods here that touch
 * the records lock the mutex in Impl, then work through helpers that do not lock. Changes to a
 * record go through modify, which re-sorts it, so the aggregate size can be read from the front of
 * the two sorted indices. The deviation map is derived from the records' hard margins, so a margin
 * change is followed by a refresh under the same lock.
 */
#include "page_layout/Settings.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "core/DeviationMap.h"
#include "core/RemapIds.h"

namespace page_layout {

// Named, not anonymous: the settings' implementation holds these types.
namespace margins_records {

namespace bmi = boost::multi_index;

// One page's record, field by field as its Params.
struct MarginsRecord {
  // The unique key: the container refuses a second record with the same id.
  PageId pageId;
  Margins hardMarginsMM;
  QRectF pageRect;
  QRectF contentRect;
  QSizeF contentSizeMM;
  Alignment alignment;
  bool autoMargins;

  MarginsRecord(const PageId& page, const Params& params)
      : pageId(page),
        hardMarginsMM(params.hardMarginsMM()),
        pageRect(params.pageRect()),
        contentRect(params.contentRect()),
        contentSizeMM(params.contentSizeMM()),
        alignment(params.alignment()),
        autoMargins(params.isAutoMarginsEnabled()) {}

  Params toParams() const {
    return Params(hardMarginsMM, pageRect, contentRect, contentSizeMM, alignment, autoMargins);
  }
  // 0 for a page out of alignment, which sorts after every aligned one anyway.
  double hardWidthMM() const {
    return alignment.isNull()
               ? 0
               : contentSizeMM.width() + hardMarginsMM.left() + hardMarginsMM.right();
  }
  double hardHeightMM() const {
    return alignment.isNull()
               ? 0
               : contentSizeMM.height() + hardMarginsMM.top() + hardMarginsMM.bottom();
  }
};

// Aligned records first, then the larger key first.
struct HardKey {
  bool outOfAlignment;
  double mm;
};
// The flag is compared before the size, so an aligned record comes first whatever its size:
// {false, 150}, {false, 120}, {true, 0} is a sorted sequence.
struct HardKeyFirstLargest {
  bool operator()(const HardKey& a, const HardKey& b) const {
    if (a.outOfAlignment != b.outOfAlignment) return b.outOfAlignment;
    return a.mm > b.mm;
  }
};
// The key is computed from the record, so alignment, margins and content size may change only
// through the container's modify, which moves the record to its new place.
struct HardWidthKey {
  using result_type = HardKey;
  HardKey operator()(const MarginsRecord& r) const {
    return {r.alignment.isNull(), r.hardWidthMM()};
  }
};
struct HardHeightKey {
  using result_type = HardKey;
  HardKey operator()(const MarginsRecord& r) const {
    return {r.alignment.isNull(), r.hardHeightMM()};
  }
};

// Empty tags that name the container's indices for get<>().
struct ById {};
struct ByInsertion {};
struct ByHardWidth {};
struct ByHardHeight {};

using MarginsRecords = bmi::multi_index_container<
    MarginsRecord,
    bmi::indexed_by<
        bmi::hashed_unique<bmi::tag<ById>,
                           bmi::member<MarginsRecord, PageId, &MarginsRecord::pageId>, PageIdHash>,
        bmi::sequenced<bmi::tag<ByInsertion>>,
        bmi::ordered_non_unique<bmi::tag<ByHardWidth>, HardWidthKey, HardKeyFirstLargest>,
        bmi::ordered_non_unique<bmi::tag<ByHardHeight>, HardHeightKey, HardKeyFirstLargest>>>;

}  // namespace margins_records

// The records, the deviations and the mutex that guards them. The helpers do not lock: the caller
// must already hold m_mutex, which lets a public method combine several of them in one atomic
// step.
class Settings::Impl {
 public:
  // The callback keeps a pointer to this Impl, which stays valid because Settings owns the Impl on
  // the heap and never moves it.
  Impl() : m_deviations([this](const PageId& page) { return marginsDeviation(page); }) {}

  // What a record gets for the fields its creating operation does not give.
  Params defaults() const {
    // QSizeF() is -1 x -1, meaning unmeasured, not the 0 x 0 of a page without content.
    return Params(Margins(10, 5, 10, 5), QRectF(), QRectF(), QSizeF(),
                  Alignment(Alignment::TOP, Alignment::HCENTER), false);
  }

  // Changes the page's record in place, making one with the defaults first when there is none.
  template <typename Change>
  void modifyOrInsert(const PageId& page, Change change) {
    auto& byId = m_records.get<margins_records::ById>();
    auto it = byId.find(page);
    if (it == byId.end()) it = byId.insert(margins_records::MarginsRecord(page, defaults())).first;
    // Applies the change, then repositions the record in the sorted indices. The change must leave
    // pageId alone, because modify erases a record whose new key clashes in a unique index.
    byId.modify(it, change);
  }

  QSizeF aggregate() const {
    // The first record of an empty index must not be dereferenced.
    if (m_records.empty()) return QSizeF(0, 0);
    // Width and height may come from different pages: aligned pages of 210 x 280 and 200 x 300
    // give 210 x 300. With every page out of alignment the first record reads 0 both ways.
    return QSizeF(m_records.get<margins_records::ByHardWidth>().begin()->hardWidthMM(),
                  m_records.get<margins_records::ByHardHeight>().begin()->hardHeightMM());
  }

  // Runs under the owner's lock and reads the records directly.
  double marginsDeviation(const PageId& page) const {
    // The mutex is not recursive, so calling a public getter such as getHardMarginsMM() from here
    // would deadlock.
    const auto& byId = m_records.get<margins_records::ById>();
    const auto it = byId.find(page);
    if (it == byId.end()) return std::numeric_limits<double>::quiet_NaN();
    const Margins& m = it->hardMarginsMM;
    // Combines the horizontal and vertical totals in one number: 10 left and right with 5 top and
    // bottom gives hypot(20, 10), about 22.4.
    return std::hypot(m.left() + m.right(), m.top() + m.bottom());
  }

  // Rebuilds the deviations from nothing, so no entry survives under an old page id. The callback
  // looks pages up in m_records, so the new records must be in place before this runs.
  void refreshAll() {
    m_deviations.clear();
    for (const margins_records::MarginsRecord& record :
         m_records.get<margins_records::ByInsertion>()) {
      m_deviations.refresh(record.pageId);
    }
  }

  mutable QMutex m_mutex;  // guards the records and the deviations
  margins_records::MarginsRecords m_records;
  DeviationMap m_deviations;
};

Settings::Settings() : m_impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that class.
Settings::~Settings() = default;

void Settings::clear() {
  QMutexLocker locker(&m_impl->m_mutex);
  m_impl->m_records.clear();
  m_impl->m_deviations.clear();
}

void Settings::remapPaths(const PathRemapper& remapper) {
  QMutexLocker locker(&m_impl->m_mutex);
  margins_records::MarginsRecords remapped;
  // Walking in insertion order is what lets the earliest record win a clash, and it carries that
  // order over to the new container.
  for (const margins_records::MarginsRecord& record :
       m_impl->m_records.get<margins_records::ByInsertion>()) {
    margins_records::MarginsRecord moved = record;
    moved.pageId = remapPageId(record.pageId, remapper);
    remapped.get<margins_records::ByInsertion>().push_back(
        moved);  // refused when the new id is taken
  }
  m_impl->m_records.swap(remapped);
  m_impl->refreshAll();
}

void Settings::removePagesMissingFrom(const PageSequence& pages) {
  // The sorted list is built before locking, so other threads wait only for the pass over the
  // records, each looked up by binary search.
  std::vector<PageId> kept;
  kept.reserve(pages.size());
  for (const PageInfo& page : pages) kept.push_back(page.id());
  std::sort(kept.begin(), kept.end());

  QMutexLocker locker(&m_impl->m_mutex);
  auto& inOrder = m_impl->m_records.get<margins_records::ByInsertion>();
  for (auto it = inOrder.begin(); it != inOrder.end();) {
    if (std::binary_search(kept.begin(), kept.end(), it->pageId)) {
      ++it;
    } else {
      // Must come before the erase, which destroys the record that it->pageId refers to.
      m_impl->m_deviations.remove(it->pageId);
      it = inOrder.erase(it);
    }
  }
}

// Returns a copy made under the lock, so the caller's values do not change when another thread
// writes the record.
std::optional<Params> Settings::getPageParams(const PageId& pageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  const auto& byId = m_impl->m_records.get<margins_records::ById>();
  const auto it = byId.find(pageId);
  return it == byId.end() ? std::nullopt : std::optional<Params>(it->toParams());
}

void Settings::setPageParams(const PageId& pageId, const Params& params) {
  QMutexLocker locker(&m_impl->m_mutex);
  m_impl->modifyOrInsert(pageId, [&](margins_records::MarginsRecord& r) {
    r = margins_records::MarginsRecord(pageId, params);
  });
  m_impl->m_deviations.refresh(pageId);
}

bool Settings::isParamsNull(const PageId& pageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  return m_impl->m_records.get<margins_records::ById>().count(pageId) == 0;
}

// A page without a record reads the default margins; asking does not create a record.
Margins Settings::getHardMarginsMM(const PageId& pageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  const auto& byId = m_impl->m_records.get<margins_records::ById>();
  const auto it = byId.find(pageId);
  return it == byId.end() ? m_impl->defaults().hardMarginsMM() : it->hardMarginsMM;
}

void Settings::setHardMarginsMM(const PageId& pageId, const Margins& marginsMM) {
  QMutexLocker locker(&m_impl->m_mutex);
  m_impl->modifyOrInsert(pageId,
                         [&](margins_records::MarginsRecord& r) { r.hardMarginsMM = marginsMM; });
  m_impl->m_deviations.refresh(pageId);
}

Alignment Settings::getPageAlignment(const PageId& pageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  const auto& byId = m_impl->m_records.get<margins_records::ById>();
  const auto it = byId.find(pageId);
  return it == byId.end() ? m_impl->defaults().alignment() : it->alignment;
}

bool Settings::setPageAlignment(const PageId& pageId, const Alignment& alignment) {
  QMutexLocker locker(&m_impl->m_mutex);
  // Read before modifyOrInsert, since inserting a default record for a new page can already change
  // the aggregate.
  const QSizeF before = m_impl->aggregate();
  m_impl->modifyOrInsert(pageId,
                         [&](margins_records::MarginsRecord& r) { r.alignment = alignment; });
  m_impl->m_deviations.refresh(pageId);
  // Qt compares QSizeF values fuzzily, so rounding noise does not count as a change.
  return before != m_impl->aggregate();
}

bool Settings::isPageAutoMarginsEnabled(const PageId& pageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  const auto& byId = m_impl->m_records.get<margins_records::ById>();
  const auto it = byId.find(pageId);
  return it == byId.end() ? m_impl->defaults().isAutoMarginsEnabled() : it->autoMargins;
}

void Settings::setPageAutoMarginsEnabled(const PageId& pageId, bool enabled) {
  QMutexLocker locker(&m_impl->m_mutex);
  m_impl->modifyOrInsert(pageId,
                         [&](margins_records::MarginsRecord& r) { r.autoMargins = enabled; });
}

void Settings::invalidateContentSize(const PageId& pageId) {
  QMutexLocker locker(&m_impl->m_mutex);
  auto& byId = m_impl->m_records.get<margins_records::ById>();
  const auto it = byId.find(pageId);
  if (it != byId.end()) {
    byId.modify(it, [](margins_records::MarginsRecord& r) {
      // Margins, alignment, page box and the automatic flag stay as they are, and a page without a
      // record gets none.
      r.contentSizeMM = QSizeF();
      r.contentRect = QRectF();
    });
  }
  m_impl->m_deviations.refresh(pageId);
}

Params Settings::updateContentSizeAndGetParams(const PageId& pageId, const QRectF& pageRect,
                                               const QRectF& contentRect,
                                               const QSizeF& contentSizeMM, QSizeF* aggregateBefore,
                                               QSizeF* aggregateAfter) {
  QMutexLocker locker(&m_impl->m_mutex);
  // Both aggregates are taken under the one lock, so their difference comes from this page's
  // update alone and not from another thread's.
  if (aggregateBefore) *aggregateBefore = m_impl->aggregate();
  m_impl->modifyOrInsert(pageId, [&](margins_records::MarginsRecord& r) {
    r.pageRect = pageRect;
    r.contentRect = contentRect;
    r.contentSizeMM = contentSizeMM;
  });
  if (aggregateAfter) *aggregateAfter = m_impl->aggregate();
  m_impl->m_deviations.refresh(pageId);
  // The lookup cannot miss: the record was changed or made above and the lock is still held.
  return m_impl->m_records.get<margins_records::ById>().find(pageId)->toParams();
}

QSizeF Settings::getAggregateHardSizeMM() const {
  QMutexLocker locker(&m_impl->m_mutex);
  return m_impl->aggregate();
}

QSizeF Settings::getAggregateHardSizeMM(const PageId& pageId, const QSizeF& proposedHardSizeMM,
                                        const Alignment& alignment) const {
  QMutexLocker locker(&m_impl->m_mutex);
  if (alignment.isNull()) return m_impl->aggregate();
  if (m_impl->m_records.empty()) return QSizeF(0, 0);

  // Only the first record counts, or the one after it when the first is this page.
  const auto& byWidth = m_impl->m_records.get<margins_records::ByHardWidth>();
  double width = byWidth.begin()->hardWidthMM();
  if (byWidth.begin()->pageId == pageId) {
    const auto next = std::next(byWidth.begin());
    // With first and second widths of 210 and 190, the first page proposing 180 gives 190, and
    // proposing 200 gives 200.
    width = next == byWidth.end() ? proposedHardSizeMM.width()
                                  : std::max(next->hardWidthMM(), proposedHardSizeMM.width());
  }
  const auto& byHeight = m_impl->m_records.get<margins_records::ByHardHeight>();
  double height = byHeight.begin()->hardHeightMM();
  if (byHeight.begin()->pageId == pageId) {
    const auto next = std::next(byHeight.begin());
    height = next == byHeight.end() ? proposedHardSizeMM.height()
                                    : std::max(next->hardHeightMM(), proposedHardSizeMM.height());
  }
  return QSizeF(width, height);
}

double Settings::deviationOf(const PageId& pageId) {
  QMutexLocker locker(&m_impl->m_mutex);
  return m_impl->m_deviations.deviationOf(pageId);
}

OrderByDeviationProvider::DeviationSource Settings::deviationMap() {
  // Each call locks anew and nothing is held between calls, so records may change between two
  // readings.
  return [this](const PageId& pageId) { return deviationOf(pageId); };
}

}  // namespace page_layout
