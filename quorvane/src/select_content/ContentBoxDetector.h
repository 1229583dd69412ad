#pragma once

#include <QRectF>

class DebugImages;
class FilterData;
class TaskStatus;

namespace select_content {

// Finds the box of a page's content: the dark marks inside the page box, specks left out.
class ContentBoxDetector {
 public:
  // In the page transformation's result coordinates; null when the page box holds nothing.
  static QRectF detect(const TaskStatus& status, const FilterData& data, const QRectF& pageRect,
                       DebugImages* debugImages);
};

}  // namespace select_content
