#pragma once

class Dpi;
class QPointF;
class QSizeF;

// Implemented by the host's status bar (or a widget inside it) to show where the cursor is on
// the page and how large the page is; image views find it when shown.
class ImageViewInfoListener {
 public:
  virtual ~ImageViewInfoListener() = default;
  // Virtual pixels from the top left of the shown area; (0, 0) when the cursor left the view.
  virtual void updateMousePos(const QPointF& pos) = 0;
  // Virtual pixels, to be converted with the resolution given before.
  virtual void updatePhysSize(const QSizeF& size) = 0;
  virtual void updateDpi(const Dpi& dpi) = 0;
  // The view went away: nothing more will come until the next one is shown.
  virtual void clearImageViewInfo() = 0;
};
