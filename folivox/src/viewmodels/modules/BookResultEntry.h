// Reading the per-page lists of a book processing result, which may be shorter than its pages.
#pragma once

#include <QList>

// The entry at `index`, or an empty value when the list has none there.
template <typename T>
T entryOr(const QList<T>& list, int index) {
  return index >= 0 && index < list.size() ? list[index] : T();
}
