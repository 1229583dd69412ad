#pragma once

#include <QString>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/PageParamsStore.h"
#include "output/Params.h"

namespace output {

// The output parameters of each page, and what each page's output file was last written from,
// so an unchanged page keeps its file.
class Settings : public PageParamsStore<Params> {
 public:
  // A written output file: the rendering's inputs in one text, and the file as written.
  struct OutputFileRecord {
    QString renderingKey;
    QString filePath;
    qint64 fileSize = 0;
    qint64 lastModifiedMs = 0;

    bool operator==(const OutputFileRecord& other) const = default;
  };

  void setParams(const PageId& pageId, const Params& params) { setPageParams(pageId, params); }
  // Default params for a page without.
  Params getParams(const PageId& pageId) const;
  // Creates default params for a page that has none.
  void setColorParams(const PageId& pageId, const ColorParams& colorParams);

  std::optional<OutputFileRecord> outputFileRecord(const PageId& pageId) const;
  void setOutputFileRecord(const PageId& pageId, const OutputFileRecord& record);

 private:
  mutable std::mutex m_filesMutex;  // guards m_outputFiles
  std::unordered_map<PageId, OutputFileRecord, PageIdHash> m_outputFiles;
};

}  // namespace output
