#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/DeviationMap.h"
#include "core/PageId.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/RemapIds.h"

// A stage's parameters per page, shared by the GUI thread and the stage workers, with the
// deviation of one value of them across pages (for the order by decreasing deviation). Params
// read themselves from an element and write themselves with toXml(doc, name).
template <typename Params>
class PageParamsStore {
 public:
  using Map = std::unordered_map<PageId, Params, PageIdHash>;
  // The page's deviation value (NaN when it has none); a store without one keeps none.
  using DeviationValue = std::function<double(const Params&)>;

  explicit PageParamsStore(DeviationValue deviationValue = nullptr)
      : m_deviationValue(std::move(deviationValue)),
        m_deviations([this](const PageId& page) { return currentDeviationValue(page); }) {}
  PageParamsStore(const PageParamsStore&) = delete;
  PageParamsStore& operator=(const PageParamsStore&) = delete;

  void clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_perPageParams.clear();
    m_deviations.clear();
  }

  // Inserts or replaces the page's params.
  void setPageParams(const PageId& pageId, const Params& params) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_perPageParams.insert_or_assign(pageId, params);
    if (m_deviationValue) m_deviations.refresh(pageId);
  }

  // Changes the page's params in place, starting from default params for a page without.
  void updatePageParams(const PageId& pageId, const std::function<void(Params&)>& change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Params& params = m_perPageParams.try_emplace(pageId).first->second;
    change(params);
    if (m_deviationValue) m_deviations.refresh(pageId);
  }

  // Forgets the page's params and its deviation value.
  void removePageParams(const PageId& pageId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_perPageParams.erase(pageId);
    m_deviations.remove(pageId);
  }

  bool isParamsNull(const PageId& pageId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_perPageParams.count(pageId) == 0;
  }

  std::optional<Params> getPageParams(const PageId& pageId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_perPageParams.find(pageId);
    return it == m_perPageParams.end() ? std::nullopt : std::optional<Params>(it->second);
  }

  bool hasDeviations() const { return bool(m_deviationValue); }

  // How far the page's value lies from the mean of all pages' values.
  double deviationOf(const PageId& pageId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_deviations.deviationOf(pageId);
  }

  // Moves every page to its image's substitute path; of two pages meeting on one new
  // identity the first visited wins.
  void remapPaths(const PathRemapper& remapper) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Map remapped;
    for (const auto& [page, params] : m_perPageParams) {
      remapped.emplace(remapPageId(page, remapper), params);
    }
    m_perPageParams.swap(remapped);
    m_deviations.clear();
    if (!m_deviationValue) return;
    for (const auto& entry : m_perPageParams) m_deviations.refresh(entry.first);
  }

  // A copy, for writing the project.
  Map pageParams() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_perPageParams;
  }

  // One "page" with "id" and a "params" child per page that has params.
  void writePages(const ProjectWriter& writer, QDomDocument& doc, QDomElement& parent) const {
    const Map params = pageParams();
    writer.appendPageElements(doc, parent, "page", [&](const PageId& page) {
      const auto it = params.find(page);
      return it == params.end() ? QDomElement() : it->second.toXml(doc, "params");
    });
  }

  // Stores the params of every "page" child that names a known page and has "params".
  void readPages(const ProjectReader& reader, const QDomElement& parent) {
    reader.forEachPageElement(parent, "page", [&](const PageId& page, const QDomElement& entry) {
      const QDomElement params = entry.namedItem("params").toElement();
      if (!params.isNull()) setPageParams(page, Params(params));
    });
  }

 private:
  // Runs under the lock: NaN for a page without params.
  double currentDeviationValue(const PageId& pageId) const {
    const auto it = m_perPageParams.find(pageId);
    return it == m_perPageParams.end() ? std::numeric_limits<double>::quiet_NaN()
                                       : m_deviationValue(it->second);
  }

  DeviationValue m_deviationValue;
  mutable std::mutex m_mutex;  // guards both maps
  Map m_perPageParams;
  DeviationMap m_deviations;
};
