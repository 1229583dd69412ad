/*
 * Keeps two tables under one mutex, the params and the angles used for deviations, and changes
 * both within the same lock so that no thread sees them disagree.
 */
#include "deskew/Settings.h"

#include "core/RemapIds.h"

namespace deskew {

void Settings::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perPageParams.clear();
  m_deviations = DeviationMap();
}

void Settings::setPageParams(const PageId& pageId, const Params& params) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perPageParams.insert_or_assign(pageId, params);
  m_deviations.insertOrAssign(pageId, params.angleDegrees);
}

std::optional<Params> Settings::getPageParams(const PageId& pageId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_perPageParams.find(pageId);
  // Hands out a copy, so the caller can read it after the lock is gone.
  return it == m_perPageParams.end() ? std::nullopt : std::optional<Params>(it->second);
}

double Settings::deviationOf(const PageId& pageId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_deviations.deviationOf(pageId);
}

void Settings::remapPaths(const PathRemapper& remapper) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::unordered_map<PageId, Params, PageIdHash> remapped;
  DeviationMap deviations;
  // Both tables are rebuilt in one pass; if two pages map to the same id, the later one replaces
  // the earlier in both.
  for (const auto& [page, params] : m_perPageParams) {
    const PageId moved = remapPageId(page, remapper);
    remapped.insert_or_assign(moved, params);
    deviations.insertOrAssign(moved, params.angleDegrees);
  }
  m_perPageParams.swap(remapped);
  m_deviations = deviations;
}

}  // namespace deskew
