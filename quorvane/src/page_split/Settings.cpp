/*
 * Keeps one record for each image in a map behind a single mutex and hands out copies, so callers
 * never hold a reference into the map. An update edits a copy, gives it the present default type,
 * tests the layout against the resulting type and only then writes the copy back. The helpers take
 * no lock of their own: store() relies on its caller to hold it.
 */
#include "page_split/Settings.h"

#include "core/RemapIds.h"

namespace page_split {

namespace {

// AUTO_LAYOUT_TYPE accepts every layout, so only a fixed type can contradict one.
bool layoutContradicts(const PageLayout& layout, LayoutType type) {
  return type != AUTO_LAYOUT_TYPE && layout.toLayoutType() != type;
}

bool paramsConflict(const Settings::Record& record) {
  return record.params &&
         layoutContradicts(record.params->pageLayout(), record.combinedLayoutType());
}

}  // namespace

void Settings::PageUpdate::applyTo(Record& record) const {
  if (m_layoutType) record.layoutType = *m_layoutType;
  if (m_paramsAction == SET) record.params = m_params;
  if (m_paramsAction == REMOVE) record.params.reset();
}

void Settings::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perImageRecord.clear();
  m_defaultLayoutType = AUTO_LAYOUT_TYPE;
}

void Settings::updatePage(const ImageId& imageId, const PageUpdate& update) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Record record;
  if (const auto it = m_perImageRecord.find(imageId); it != m_perImageRecord.end()) {
    record = it->second;
  }
  // The default kept in a stored record may be out of date, because setDefaultLayoutType() does
  // not refresh it; paramsConflict() needs the present one.
  record.defaultLayoutType = m_defaultLayoutType;
  update.applyTo(record);
  // Here the layout type wins and the layout goes, whereas conditionalUpdate() refuses the whole
  // update.
  if (paramsConflict(record)) record.params.reset();
  store(imageId, record);
}

Settings::Record Settings::conditionalUpdate(const ImageId& imageId, const PageUpdate& update,
                                             bool* conflict) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Record record;
  if (const auto it = m_perImageRecord.find(imageId); it != m_perImageRecord.end()) {
    record = it->second;
  }
  record.defaultLayoutType = m_defaultLayoutType;
  // A second copy, so that a conflict can still return the record as it was before the update.
  Record updated = record;
  update.applyTo(updated);
  *conflict = paramsConflict(updated);
  if (*conflict) {
    return record;
  }
  store(imageId, updated);
  return updated;
}

void Settings::store(const ImageId& imageId, const Record& record) {
  if (record.isEmpty()) {
    m_perImageRecord.erase(imageId);
  } else {
    m_perImageRecord.insert_or_assign(imageId, record);
  }
}

Settings::Record Settings::getPageRecord(const ImageId& imageId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_perImageRecord.find(imageId);
  Record record = it == m_perImageRecord.end() ? Record() : it->second;
  record.defaultLayoutType = m_defaultLayoutType;
  return record;
}

LayoutType Settings::layoutTypeFor(const ImageId& imageId) const {
  // Takes no lock here: getPageRecord() locks the mutex, which is not recursive.
  return getPageRecord(imageId).combinedLayoutType();
}

LayoutType Settings::defaultLayoutType() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_defaultLayoutType;
}

void Settings::setDefaultLayoutType(LayoutType layoutType) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // With TWO_PAGES as the new default, a record with an uncut layout is erased, one with a
  // two-page layout keeps it but loses its own type, and one that held only a type becomes empty
  // and goes too.
  for (auto it = m_perImageRecord.begin(); it != m_perImageRecord.end();) {
    Record& record = it->second;
    if (record.params && layoutContradicts(record.params->pageLayout(), layoutType)) {
      it = m_perImageRecord.erase(it);
      continue;
    }
    record.layoutType.reset();
    it = record.isEmpty() ? m_perImageRecord.erase(it) : std::next(it);
  }
  m_defaultLayoutType = layoutType;
}

void Settings::remapPaths(const PathRemapper& remapper) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Map keys cannot be changed in place, so the map is built anew under the new ids.
  std::unordered_map<ImageId, Record, ImageIdHash> remapped;
  for (const auto& [id, record] : m_perImageRecord) {
    remapped.emplace(remapImageId(id, remapper), record);  // the first of a clash wins
  }
  m_perImageRecord = std::move(remapped);
}

std::unordered_map<ImageId, Settings::Record, ImageIdHash> Settings::records() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto copy = m_perImageRecord;
  for (auto& [id, record] : copy) record.defaultLayoutType = m_defaultLayoutType;
  return copy;
}

}  // namespace page_split
