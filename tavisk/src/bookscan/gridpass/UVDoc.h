#pragma once

// The grid-unwarping model engine: one CPU session of the grid-only UVDoc export, checked
// against the tensor, colour and grid contract the page pass relies on. Construction never
// throws for a problem of the model, the runtime or the settings: the engine then has no
// session and its status says why.

#include <cstdint>
#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct UVDocConfig {
  std::string modelPath;          // UTF-8
  int32_t threads = 2;            // intra-op threads, 1 to 64
  int64_t pixelLimit = 12000000;  // largest output area of a page
  int32_t tile = 128;             // 1 to 4096; the page cache compares it
  bool textGeometry = true;
  int32_t maxSide = 0;  // longest output side, 0 to 32766; 0 = no limit
  bool glyphGeometry = true;
  bool requireDeclaredContract = false;  // refuse undeclared models that are not test models
  std::string modelIdentity;             // filled by the engine; callers leave it empty
};

inline constexpr const char kUVDocReadyPrefix[] = "UVDoc CPU grid model ready; input=";
inline constexpr const char kUVDocMovedFrom[] = "Moved-from UVDoc instance";

struct UVDocPassStages;

class TAVISK_API UVDoc {
 public:
  explicit UVDoc(const UVDocConfig& config);
  ~UVDoc();
  UVDoc(UVDoc&& other) noexcept;
  UVDoc& operator=(UVDoc&& other) noexcept;
  UVDoc(const UVDoc&) = delete;
  UVDoc& operator=(const UVDoc&) = delete;

  // The settings with the computed model identity; defaults once moved from.
  const UVDocConfig& config() const;
  // The ready text or why there is no session; kUVDocMovedFrom once moved from.
  const std::string& status() const;
  bool hasSession() const;

  // The grid pass over one page of the BGR8 photo: the model's grid constrained by the page's
  // four physical edges, the validated text-geometry stages, and the final sampling audit.
  // Never throws a standard exception: a failed page has success false and its status says why
  // (a stop included, which the caller's next check raises again).
  UVDocResult processPage(const cv::Mat& source, const PageGeometry& page);
  // The same over the given stage calls.
  UVDocResult processPage(const cv::Mat& source, const PageGeometry& page,
                          const UVDocPassStages& stages);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;  // null once moved from
};

}  // namespace quendal::bookscan
