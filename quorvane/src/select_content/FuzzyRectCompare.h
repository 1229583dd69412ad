#pragma once

#include <QRectF>
#include <QtGlobal>

namespace select_content {

// The four sides equal within qFuzzyCompare's relative tolerance.
inline bool fuzzyRectCompare(const QRectF& a, const QRectF& b) {
  return qFuzzyCompare(a.left(), b.left()) && qFuzzyCompare(a.top(), b.top()) &&
         qFuzzyCompare(a.right(), b.right()) && qFuzzyCompare(a.bottom(), b.bottom());
}

}  // namespace select_content
