#include "output/Settings.h"

namespace output {

Params Settings::getParams(const PageId& pageId) const {
  return getPageParams(pageId).value_or(Params());
}

void Settings::setColorParams(const PageId& pageId, const ColorParams& colorParams) {
  updatePageParams(pageId, [&](Params& params) { params.colorParams = colorParams; });
}

std::optional<Settings::OutputFileRecord> Settings::outputFileRecord(const PageId& pageId) const {
  std::lock_guard<std::mutex> lock(m_filesMutex);
  const auto it = m_outputFiles.find(pageId);
  return it == m_outputFiles.end() ? std::nullopt : std::optional(it->second);
}

void Settings::setOutputFileRecord(const PageId& pageId, const OutputFileRecord& record) {
  std::lock_guard<std::mutex> lock(m_filesMutex);
  m_outputFiles.insert_or_assign(pageId, record);
}

}  // namespace output
