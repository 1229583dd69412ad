// The whiteboard's drawing tools; the view model stores the same numbers.
#pragma once

#include <QMetaType>

enum class AnnotationTool : int {
  None = 0,
  Pencil = 1,
  Highlighter = 2,
  Arrow = 3,
  Line = 4,
  Rect = 5,
  Ellipse = 6,
  Text = 7,
  Eraser = 8,
  Move = 9,
  Select = 10,
};
Q_DECLARE_METATYPE(AnnotationTool)
