/*
 * Finds the rectangle around a page's content on a black-and-white copy of the image. Black is
 * first divided into shadows and content; a black sheet is then cut into blocks along the white
 * space of the content, and the bounding box of those blocks is trimmed from its four sides until
 * none changes. Gaps between blocks propose a cut, and ContentBoxDetector::tryCutoff judges it
 * from the content, the text mask and the garbage. The bitmaps share one pixel grid, so they
 * combine directly, and detect converts from stage coordinates and back.
 */
#include "select_content/ContentBoxDetector.h"

#include <QPolygonF>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryImage.h"
#include "imaging/Brick.h"
#include "imaging/ConnectivityMap.h"
#include "imaging/DarkestGrayLevel.h"
#include "imaging/Despeckle.h"
#include "imaging/InfluenceMap.h"
#include "imaging/Morphology.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/RasterOp.h"
#include "imaging/SeedFill.h"
#include "imaging/SlicedHistogram.h"
#include "imaging/Transform.h"
#include "imaging/WhitespaceFinder.h"
#include "select_content/DetectionCopy.h"
#include "select_content/Garbage.h"

namespace select_content {

using imageproc::BinaryImage;
using imageproc::BLACK, imageproc::WHITE;
using imageproc::RopAnd, imageproc::RopComplement, imageproc::RopDst, imageproc::RopExclusiveOr,
    imageproc::RopOr, imageproc::RopSrc;
using imageproc::max_whitespace_finder::SearchRegion;

namespace {

// Wide whitespace first: it separates rows of content.
struct ContentBoxPreferHorizontal {
  // The width counts twice, so 100 x 10 scores 100000 and 10 x 100 only 10000. The first factor is
  // widened because 1275 x 1650 already gives about 2.7e9, more than a 32-bit int holds.
  static int64_t key(const QRect& r) { return int64_t(r.height()) * r.width() * r.width(); }
  bool operator()(const SearchRegion& a, const SearchRegion& b) const {
    return key(a.bounds()) < key(b.bounds());
  }
};

// Tall whitespace first: it separates columns of content.
struct ContentBoxPreferVertical {
  static int64_t key(const QRect& r) { return int64_t(r.height()) * r.height() * r.width(); }
  bool operator()(const SearchRegion& a, const SearchRegion& b) const {
    return key(a.bounds()) < key(b.bounds());
  }
};

// The leftmost pixel of a word is its highest bit: x = 33 is bit 0x40000000 of the row's second
// word. Coordinates aren't checked.
void contentBoxSetWhite(BinaryImage& image, int x, int y) {
  image.data()[y * image.wordsPerLine() + (x >> 5)] &= ~(uint32_t(0x80000000) >> (x & 31));
}

// Carves the largest white rectangles of the image out of the blocks; each found rectangle,
// shrunk across the preferred direction, stops later ones from covering the same area.
template <typename Priority>
void carveContentBlocks(const BinaryImage& image, BinaryImage& blocks, int maxRects, int minArea,
                        bool shrinkVertically) {
  imageproc::WhitespaceFinder finder(
      image, QSize(1, 1),
      std::make_unique<imageproc::max_whitespace_finder::PriorityStorageImpl<Priority>>());
  for (int i = 0; i < maxRects; ++i) {
    QRect r = finder.next(imageproc::WhitespaceFinder::CallerAddsObstacles, 1000);
    if (r.isNull() || r.width() * r.height() < minArea) break;
    blocks.fill(r, WHITE);
    if (shrinkVertically) {
      // A fifth is freed at either end, so a rectangle 50 high blocks only its middle 30 rows and
      // later ones may overlap the rest. Below 5 pixels the division gives 0 and nothing is freed.
      const int dy = r.height() / 5;
      r.adjust(0, dy, 0, -dy);
    } else {
      const int dx = r.width() / 5;
      r.adjust(dx, 0, -dx, 0);
    }
    finder.addObstacle(r);
  }
}

enum class ContentBoxSide { Left, Right, Top, Bottom };

// Cuts off the content beyond the first gap from one side, widening the cut gap by gap while
// a refused cut allows it.
QRect trimContentBoxSide(const BinaryImage& content, const BinaryImage& blocks,
                         const BinaryImage& textMask, const QRect& area, Garbage& garbage,
                         ContentBoxSide side, DebugImages* dbg) {
  const bool columns = side == ContentBoxSide::Left || side == ContentBoxSide::Right;
  const bool forward = side == ContentBoxSide::Left || side == ContentBoxSide::Top;
  const imageproc::SlicedHistogram hist(
      blocks, area,
      columns ? imageproc::SlicedHistogram::Columns : imageproc::SlicedHistogram::Rows);
  const int n = int(hist.size());
  const int origin = columns ? area.left() : area.top();
  // Indices run from the trimmed side inwards.
  const auto count = [&](int k) { return hist[forward ? k : n - 1 - k]; };
  const auto toCoord = [&](int k) { return origin + (forward ? k : n - 1 - k); };
  int i = 0;
  for (;;) {
    while (i < n && count(i) != 0) ++i;
    // i is the first empty line and j the next one with a block. Counts 5, 5, 0, 0, 3 from a left
    // edge at 10 give i = 2 and j = 4: the cut covers columns 10-11 and what is kept starts at 14.
    int j = i;
    while (j < n && count(j) == 0) ++j;
    QRect keep = area;
    QRect cut = area;
    switch (side) {
      case ContentBoxSide::Left:
        keep.setLeft(toCoord(j));
        cut.setRight(toCoord(i) - 1);
        break;
      case ContentBoxSide::Right:
        keep.setRight(toCoord(j));
        cut.setLeft(toCoord(i) + 1);
        break;
      case ContentBoxSide::Top:
        keep.setTop(toCoord(j));
        cut.setBottom(toCoord(i) - 1);
        break;
      case ContentBoxSide::Bottom:
        keep.setBottom(toCoord(j));
        cut.setTop(toCoord(i) + 1);
        break;
    }
    // No block behind the gap means there is nothing to cut towards, so the area stays whole. This
    // also covers j == n, whose coordinate lies outside the area.
    if (j >= n || keep.isEmpty()) return area;
    // Empty lines right at the side hold no block, so they are dropped without asking tryCutoff.
    if (i == 0 || cut.isEmpty()) return keep;
    bool retry = false;
    const QRect result = ContentBoxDetector::tryCutoff(content, blocks, textMask, area, keep, cut,
                                                       garbage, retry, dbg);
    // Getting the area back unchanged means the cut was refused. With retry set, the scan goes on
    // from the next block, so the following cut takes in that block as well.
    if (result != area || !retry) return result;
    i = j;
  }
}

}  // namespace

QRectF ContentBoxDetector::detect(const TaskStatus& status, const FilterData& data,
                                  const QRectF& pageRect, DebugImages* dbg) {
  const ImageTransformation& xform = data.xform();
  const ImageTransformation copy = detectionCopyTransform(xform);
  const QRect imageRect = copy.resultingRect().toRect();
  if (imageRect.isEmpty()) return QRectF();
  // Page and copy coordinates of the copy's pixels.
  const QTransform toPixels = QTransform::fromTranslate(-imageRect.left(), -imageRect.top());
  const QTransform toStage = toPixels.inverted() * detectionCopyToStage(copy, xform);

  const imageproc::GrayImage& source = data.grayForDarkInk();
  // Wolf's threshold depends on the darkest level in the image. Filling the surroundings with pure
  // black could shift it for the whole page, so the scan's own darkest level is used.
  const int darkest = imageproc::darkestGrayLevel(source);
  const imageproc::GrayImage gray = imageproc::transformToGray(
      source.toQImage(), copy.transform(), imageRect,
      imageproc::OutsideFill(imageproc::OutsideFill::Color, qRgb(darkest, darkest, darkest)));
  if (dbg) dbg->add(gray.toQImage(), "gray150");
  BinaryImage bw = imageproc::binarizeWolf(gray.toQImage(), QSize(51, 51), 50, 254, 0.3);
  if (dbg) dbg->add(bw, "bw150");
  // Outside the page box and the image is desk, never content.
  bw.fillExcept(toStage.inverted().map(QPolygonF(pageRect)).boundingRect().toRect(), BLACK);
  imageproc::PolygonRasterizer::fillExcept(bw, BLACK, toPixels.map(copy.resultingPreCropArea()),
                                           Qt::WindingFill);
  if (dbg) dbg->add(bw, "page_mask_applied");

  // Only solid black that holds a 200 x 14 or a 14 x 300 brick starts a shadow; strokes of
  // ordinary text are too small for either.
  BinaryImage seed = imageproc::openBrick(bw, QSize(200, 14), BLACK);
  if (dbg) dbg->add(seed, "horShadowsSeed");
  status.throwIfCancelled();
  const BinaryImage verSeed = imageproc::openBrick(bw, QSize(14, 300), BLACK);
  if (dbg) dbg->add(verSeed, "verShadowsSeed");
  status.throwIfCancelled();
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(seed, verSeed);
  if (dbg) dbg->add(seed, "shadowsSeed");
  status.throwIfCancelled();
  // Growing the seeds through a mask widened by one pixel all round lets a shadow cross white gaps
  // of up to two pixels. The later AND with bw takes the added rim off again.
  const BinaryImage dilated = imageproc::dilateBrick(bw, imageproc::Brick(QSize(3, 3)), WHITE);
  if (dbg) dbg->add(dilated, "dilated");
  status.throwIfCancelled();
  BinaryImage shadows = imageproc::seedFill(seed, dilated, imageproc::EightConnected);
  if (dbg) dbg->add(shadows, "shadowsDilated");
  status.throwIfCancelled();
  imageproc::rasterOp<RopAnd<RopSrc, RopDst>>(shadows, bw);
  if (dbg) dbg->add(shadows, "shadows");
  status.throwIfCancelled();
  filterShadows(status, shadows, dbg);
  if (dbg) dbg->add(shadows, "filtered_shadows");
  status.throwIfCancelled();

  BinaryImage content = bw;
  // This has to follow filterShadows, which hands wrongly caught text back; whatever is still in
  // shadows here is lost as content.
  imageproc::rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(content, shadows);
  if (dbg) dbg->add(content, "content");
  status.throwIfCancelled();
  // The despeckled copy only shapes the blocks. The text mask and the side trimming work on the
  // content with its specks.
  BinaryImage despeckled =
      imageproc::despeckle(content, Dpi(150, 150), imageproc::DespeckleLevel::medium, status, dbg);
  if (dbg) dbg->add(despeckled, "despeckled");
  status.throwIfCancelled();

  // The shorter side in pixels serves as an area: on a 1275 x 1650 copy a gap of 255 x 5 is just
  // large enough.
  const int minArea = std::min(bw.width(), bw.height());
  BinaryImage blocks(bw.size(), BLACK);
  carveContentBlocks<ContentBoxPreferHorizontal>(despeckled, blocks, 80, minArea, true);
  carveContentBlocks<ContentBoxPreferVertical>(despeckled, blocks, 40, minArea, false);
  if (dbg) dbg->add(blocks, "contentBlocks");
  trimBlocksToContent(despeckled, blocks);
  if (dbg) dbg->add(blocks, "initial_trimming");
  {
    // Everything outside the blocks is an obstacle to the whitespace left inside them.
    BinaryImage obstacles = blocks.inverted();
    imageproc::rasterOp<RopOr<RopSrc, RopDst>>(obstacles, content);
    imageproc::WhitespaceFinder finder(obstacles, QSize(4, 4));
    for (int i = 0; i < 10; ++i) {
      const QRect r = finder.next(imageproc::WhitespaceFinder::FoundBecomesObstacle, 1000);
      if (r.isNull() || r.width() * r.height() < minArea) break;
      blocks.fill(r, WHITE);
    }
  }
  if (dbg) dbg->add(blocks, "more_whitespace");
  // The new white space may have split blocks, so they are labelled and tightened afresh.
  trimBlocksToContent(despeckled, blocks);
  if (dbg) dbg->add(blocks, "more_trimming");
  despeckled = BinaryImage();

  removeBorderingBlocks(blocks, dbg);
  if (dbg) dbg->add(blocks, "except_bordering");
  BinaryImage textMask = estimateTextMask(content, blocks, dbg);
  if (dbg) dbg->add(textMask, "textMask");
  imageproc::rasterOp<RopAnd<RopSrc, RopDst>>(textMask, content);

  QRect rect = blocks.contentBoundingBox();
  BinaryImage hor;
  BinaryImage ver;
  splitGarbage(shadows, hor, ver, dbg);
  // Horizontal garbage is weighed against cuts at the top and bottom, vertical garbage against
  // cuts at the left and right.
  Garbage horGarbage(
      hor, imageproc::SquaredDistanceMap::BorderTop | imageproc::SquaredDistanceMap::BorderBottom);
  Garbage verGarbage(
      ver, imageproc::SquaredDistanceMap::BorderLeft | imageproc::SquaredDistanceMap::BorderRight);

  bool left = true, right = true, top = true, bottom = true;
  // A changed side re-examines itself and the two sides across it, never the opposite one.
  const auto trim = [&](bool& pending, ContentBoxSide side, Garbage& garbage, bool& a, bool& b) {
    if (!pending) return true;
    pending = false;
    const QRect next = trimContentBoxSide(content, blocks, textMask, rect, garbage, side, dbg);
    status.throwIfCancelled();
    if (next.isEmpty()) {
      rect = next;
      return false;
    }
    // The histograms count only what lies inside rect. A cut at the left can therefore empty rows
    // at the top or bottom, while the column counts towards the right side stay as they were.
    if (next != rect) {
      pending = a = b = true;
    }
    rect = next;
    return true;
  };
  while (!rect.isEmpty()) {
    if (!trim(left, ContentBoxSide::Left, verGarbage, top, bottom)) break;
    if (!trim(right, ContentBoxSide::Right, verGarbage, top, bottom)) break;
    if (!trim(top, ContentBoxSide::Top, horGarbage, left, right)) break;
    if (!trim(bottom, ContentBoxSide::Bottom, horGarbage, left, right)) break;
    // Too small, or a thin tall strip (a book's edge or a ruler), is no content.
    if (rect.width() < 8 || rect.height() < 8 ||
        (rect.width() < 30 && rect.height() > 20 * rect.width())) {
      // A strip 25 wide and 501 high is dropped, since 501 > 20 * 25; one 500 high is kept.
      rect = QRect();
      break;
    }
    if (!(left || right || top || bottom)) break;
  }
  if (rect.isEmpty()) return QRectF();
  // One pixel of margin is added on each side; the intersection below keeps it from reaching past
  // the image.
  rect.adjust(-1, -1, 1, 1);
  const QRectF found =
      toStage.map(QPolygonF(QRectF(rect))).boundingRect().intersected(xform.resultingRect());
  return found.isEmpty() ? QRectF() : found;
}

void ContentBoxDetector::filterShadows(const TaskStatus& status, BinaryImage& shadows,
                                       DebugImages* dbg) {
  // Filling from a one-pixel frame finds the shadows that touch the image edge. These are taken as
  // real shadows, set aside by the XOR and put back at the end; only those lying free inside are
  // tested for text.
  BinaryImage frame(shadows.size(), WHITE);
  frame.fillFrame(frame.rect(), frame.rect().adjusted(1, 1, -1, -1), BLACK);
  const BinaryImage border = imageproc::seedFill(frame, shadows, imageproc::EightConnected);
  imageproc::rasterOp<RopExclusiveOr<RopSrc, RopDst>>(shadows, border);
  if (dbg) dbg->add(shadows, "non_border_shadows");
  if (shadows.countBlackPixels() != 0) {
    const BinaryImage inverted = shadows.inverted();
    // Filling the white from the frame gives the outer background, and its inverse is each shadow
    // with its holes closed: a black ring becomes a disc. Text is then sought among the white
    // parts inside these shapes.
    BinaryImage noHoles = imageproc::seedFill(frame, inverted, imageproc::EightConnected);
    noHoles.invert();
    imageproc::rasterOp<RopOr<RopSrc, RopDst>>(noHoles, shadows);
    if (dbg) dbg->add(noHoles, "shadows_no_holes");
    status.throwIfCancelled();
    const BinaryImage mask = estimateTextMask(inverted, noHoles, dbg);
    // A single text pixel inside a shadow is enough to release the whole connected shadow. The
    // result is a subset of shadows, so the XOR removes exactly these pixels.
    const BinaryImage misclassified = imageproc::seedFill(mask, shadows, imageproc::EightConnected);
    if (dbg) dbg->add(misclassified, "misclassified_shadows");
    imageproc::rasterOp<RopExclusiveOr<RopSrc, RopDst>>(shadows, misclassified);
  }
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(shadows, border);
}

void ContentBoxDetector::trimBlocksToContent(const BinaryImage& image, BinaryImage& blocks) {
  const imageproc::ConnectivityMap cmap(blocks, imageproc::FourConnected);
  const uint32_t* labels = cmap.data();
  if (!labels) return;
  // One bounding box of ink per block: a block over columns 0-99 with ink at 20-30 and 60-70
  // shrinks to 20-70. A block without ink keeps a null box, which contains no pixel, so it
  // disappears entirely.
  std::vector<QRect> boxes(cmap.maxLabel() + 1);
  for (int y = 0; y < blocks.height(); ++y) {
    for (int x = 0; x < blocks.width(); ++x) {
      const uint32_t label = labels[y * cmap.stride() + x];
      if (label != 0 && image.getPixel(x, y) == BLACK) boxes[label] |= QRect(x, y, 1, 1);
    }
  }
  for (int y = 0; y < blocks.height(); ++y) {
    for (int x = 0; x < blocks.width(); ++x) {
      const uint32_t label = labels[y * cmap.stride() + x];
      if (label != 0 && !boxes[label].contains(x, y)) contentBoxSetWhite(blocks, x, y);
    }
  }
}

// Eats into blocks from the image edge, through block pixels only, to a depth of a quarter of the
// shorter side. On a 1200 x 1600 copy an edge pixel starts at 300 and each step inwards is one
// less, so 300 pixels go and a longer block keeps its remainder.
void ContentBoxDetector::removeBorderingBlocks(BinaryImage& blocks, DebugImages*) {
  const int width = blocks.width();
  const int height = blocks.height();
  const int depth = std::min(width, height) / 4;
  const int stride = width + 2;
  constexpr uint16_t untouchable = 65535;
  // The ring of untouchable cells around the grid stops the spread at the image edge, so
  // neighbours need no bounds check.
  std::vector<uint16_t> grid(size_t(stride) * (height + 2), untouchable);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (blocks.getPixel(x, y) == BLACK) grid[(y + 1) * stride + x + 1] = 0;
    }
  }
  std::queue<int> queue;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      uint16_t& cell = grid[(y + 1) * stride + x + 1];
      if (edge && cell == 0) {
        cell = uint16_t(depth);
        queue.push((y + 1) * stride + x + 1);
      }
    }
  }
  if (queue.empty()) return;
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop();
    const int next = grid[at] - 1;
    if (next <= 0) continue;
    for (const int neighbour : {at - 1, at + 1, at - stride, at + stride}) {
      if (grid[neighbour] < next) {
        grid[neighbour] = uint16_t(next);
        queue.push(neighbour);
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (grid[(y + 1) * stride + x + 1] != 0) contentBoxSetWhite(blocks, x, y);
    }
  }
}

void ContentBoxDetector::splitGarbage(const BinaryImage& shadows, BinaryImage& hor,
                                      BinaryImage& ver, DebugImages* dbg) {
  const int w = shadows.width();
  const int h = shadows.height();
  // Long runs of at least 200 pixels show a shadow's direction. Shadow pixels in the outermost
  // rows count as horizontal and those in the outermost columns as vertical, however short they
  // are.
  hor = imageproc::openBrick(shadows, QSize(200, 1), WHITE);
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(hor, QRect(0, 0, w, 1), shadows, QPoint(0, 0));
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(hor, QRect(0, h - 1, w, 1), shadows, QPoint(0, h - 1));
  ver = imageproc::openBrick(shadows, QSize(1, 200), WHITE);
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(ver, QRect(0, 0, 1, h), shadows, QPoint(0, 0));
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(ver, QRect(w - 1, 0, 1, h), shadows, QPoint(w - 1, 0));
  imageproc::ConnectivityMap cmap(shadows.size());
  // The order sets the labels tested below: ver becomes 1 and hor 2. Each shadow pixel goes to the
  // component whose influence it falls under, and a pixel with neither label goes into both
  // images.
  cmap.addComponent(ver);
  cmap.addComponent(hor);
  const imageproc::InfluenceMap influence(cmap, shadows);
  hor = BinaryImage(shadows.size(), WHITE);
  ver = BinaryImage(shadows.size(), WHITE);
  const imageproc::InfluenceMap::Cell* cells = influence.data();
  for (int y = 0; y < h && cells; ++y) {
    for (int x = 0; x < w; ++x) {
      if (shadows.getPixel(x, y) != BLACK) continue;
      const uint32_t label = cells[y * influence.stride() + x].label;
      if (label != 1) hor.data()[y * hor.wordsPerLine() + (x >> 5)] |= 0x80000000u >> (x & 31);
      if (label != 2) ver.data()[y * ver.wordsPerLine() + (x >> 5)] |= 0x80000000u >> (x & 31);
    }
  }
  if (dbg) {
    dbg->add(hor, "initial_hor_garbage");
    dbg->add(ver, "initial_vert_garbage");
  }
}

// The four trims differ only in the side they pass on; getting the area back unchanged means
// nothing was cut.
QRect ContentBoxDetector::trimLeft(const BinaryImage& content, const BinaryImage& blocks,
                                   const BinaryImage& textMask, const QRect& area, Garbage& garbage,
                                   DebugImages* dbg) {
  return trimContentBoxSide(content, blocks, textMask, area, garbage, ContentBoxSide::Left, dbg);
}

QRect ContentBoxDetector::trimRight(const BinaryImage& content, const BinaryImage& blocks,
                                    const BinaryImage& textMask, const QRect& area,
                                    Garbage& garbage, DebugImages* dbg) {
  return trimContentBoxSide(content, blocks, textMask, area, garbage, ContentBoxSide::Right, dbg);
}

QRect ContentBoxDetector::trimTop(const BinaryImage& content, const BinaryImage& blocks,
                                  const BinaryImage& textMask, const QRect& area, Garbage& garbage,
                                  DebugImages* dbg) {
  return trimContentBoxSide(content, blocks, textMask, area, garbage, ContentBoxSide::Top, dbg);
}

QRect ContentBoxDetector::trimBottom(const BinaryImage& content, const BinaryImage& blocks,
                                     const BinaryImage& textMask, const QRect& area,
                                     Garbage& garbage, DebugImages* dbg) {
  return trimContentBoxSide(content, blocks, textMask, area, garbage, ContentBoxSide::Bottom, dbg);
}

}  // namespace select_content
