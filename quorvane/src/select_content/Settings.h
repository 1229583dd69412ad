#pragma once

#include <QSizeF>
#include <mutex>

#include "core/PageParamsStore.h"
#include "select_content/Params.h"

namespace select_content {

// The content and page boxes of each page; pages deviate by their content's diagonal. Also
// the sheet size that automatic page detection expects, and how far fine tuning may shrink it.
class Settings : public PageParamsStore<Params> {
 public:
  Settings();

  // In millimetres; empty when no size is expected.
  QSizeF pageDetectionBox() const;
  void setPageDetectionBox(const QSizeF& boxMM);
  double pageDetectionTolerance() const;
  void setPageDetectionTolerance(double tolerance);

 private:
  mutable std::mutex m_detectionMutex;  // guards the box and the tolerance
  QSizeF m_pageDetectionBox{0, 0};
  double m_pageDetectionTolerance = 0.1;
};

}  // namespace select_content
