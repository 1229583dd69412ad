#include "page_split/Settings.h"

#include "core/RemapIds.h"

namespace page_split {

LayoutType parseLayoutType(const QString& text) {
  if (text == "single-uncut") return SINGLE_PAGE_UNCUT;
  if (text == "single-cut") return PAGE_PLUS_OFFCUT;
  if (text == "two-pages") return TWO_PAGES;
  return AUTO_LAYOUT_TYPE;
}

void Settings::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perImageRecord.clear();
}

void Settings::updatePage(const ImageId& imageId, const PageUpdate& update) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Record& record = m_perImageRecord[imageId];
  if (update.layoutType()) record.layoutType = *update.layoutType();
}

LayoutType Settings::layoutTypeFor(const ImageId& imageId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_perImageRecord.find(imageId);
  return it == m_perImageRecord.end() ? AUTO_LAYOUT_TYPE : it->second.layoutType;
}

void Settings::remapPaths(const PathRemapper& remapper) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::unordered_map<ImageId, Record, ImageIdHash> remapped;
  for (const auto& [id, record] : m_perImageRecord) {
    remapped[remapImageId(id, remapper)] = record;
  }
  m_perImageRecord = std::move(remapped);
}

}  // namespace page_split
