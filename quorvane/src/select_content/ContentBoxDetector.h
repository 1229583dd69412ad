#pragma once

#include <QRect>
#include <QRectF>

class DebugImages;
class FilterData;
class TaskStatus;

namespace imageproc {
class BinaryImage;
}

namespace select_content {

class Garbage;

// Finds the box of a page's text and pictures, leaving out dark shadows, scanner and book
// edges, rulers and specks around them. All work is done on a bi-level copy at 150 dpi.
class ContentBoxDetector {
 public:
  // In the page transformation's result coordinates; null when nothing was found.
  static QRectF detect(const TaskStatus& status, const FilterData& data, const QRectF& pageRect,
                       DebugImages* dbg);

  // Takes out the shadows that are white-on-black text rather than junk.
  static void filterShadows(const TaskStatus& status, imageproc::BinaryImage& shadows,
                            DebugImages* dbg);
  // Shrinks every block to the box of the image's black pixels on it; empty blocks go.
  static void trimBlocksToContent(const imageproc::BinaryImage& image,
                                  imageproc::BinaryImage& blocks);
  // Erases the parts of blocks within a quarter of the image's smaller side of the border.
  static void removeBorderingBlocks(imageproc::BinaryImage& blocks, DebugImages* dbg);
  // Splits the shadows into the horizontal and the vertical ones.
  static void splitGarbage(const imageproc::BinaryImage& shadows, imageproc::BinaryImage& hor,
                           imageproc::BinaryImage& ver, DebugImages* dbg);

  static QRect trimLeft(const imageproc::BinaryImage& content, const imageproc::BinaryImage& blocks,
                        const imageproc::BinaryImage& textMask, const QRect& area, Garbage& garbage,
                        DebugImages* dbg);
  static QRect trimRight(const imageproc::BinaryImage& content,
                         const imageproc::BinaryImage& blocks,
                         const imageproc::BinaryImage& textMask, const QRect& area,
                         Garbage& garbage, DebugImages* dbg);
  static QRect trimTop(const imageproc::BinaryImage& content, const imageproc::BinaryImage& blocks,
                       const imageproc::BinaryImage& textMask, const QRect& area, Garbage& garbage,
                       DebugImages* dbg);
  static QRect trimBottom(const imageproc::BinaryImage& content,
                          const imageproc::BinaryImage& blocks,
                          const imageproc::BinaryImage& textMask, const QRect& area,
                          Garbage& garbage, DebugImages* dbg);

  // Black on the bands of the blocks whose row profile of ink looks like a line of text.
  static imageproc::BinaryImage estimateTextMask(const imageproc::BinaryImage& ink,
                                                 const imageproc::BinaryImage& blocks,
                                                 DebugImages* dbg);
  // newRect when the cut (the rest of oldRect past a gap) may go, oldRect otherwise; retry
  // tells whether the caller may try a wider cut after a refusal.
  static QRect tryCutoff(const imageproc::BinaryImage& content,
                         const imageproc::BinaryImage& blocks,
                         const imageproc::BinaryImage& textMask, const QRect& oldRect,
                         const QRect& newRect, const QRect& cut, Garbage& garbage, bool& retry,
                         DebugImages* dbg);
};

}  // namespace select_content
