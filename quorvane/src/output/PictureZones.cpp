/*
 * Finds the rectangles that pictures occupy in a bilevel mask and makes or removes the automatic
 * zones that stand for them. The search collects runs in each row, merges neighbouring ones until
 * nothing changes and, below full sensitivity, trims the edges. The category set on automatic
 * zones is what later tells them from the user's own.
 */
#include "output/PictureZones.h"

#include "imaging/BinaryImage.h"
#include "output/PictureLayerProperty.h"
#include "output/ZoneCategoryProperty.h"
#include "zones/ZoneSet.h"

namespace output {

using imageproc::BinaryImage;

namespace {

// Rectangles closer than this on any side belong to one picture.
constexpr int kPictureMergeDistance = 16;

// Set bits are black pixels, so looking for white means inverting the word; that also sets padding
// bits, which validBits() must mask off.
uint32_t soughtBits(uint32_t word, imageproc::BWColor color) {
  return color == imageproc::BLACK ? word : ~word;
}

// The bits of word `index` of a row that are pixels of the image.
uint32_t validBits(int index, int width) {
  // For a width of 40, word 1 has 8 pixels left and keeps its top 8 bits. The index must lie
  // within the used words, or the shift would reach 32 or more, which is undefined.
  const int remaining = width - index * 32;
  return remaining >= 32 ? ~0u : ~0u << (32 - remaining);
}

// A run spans consecutive words that each hold a sought pixel, and gaps inside it are ignored:
// pixels at 5 and 60 give one run from 5 to 60. Working by words keeps the number of rectangles to
// merge small.
std::vector<QRect> rowRuns(const BinaryImage& mask, imageproc::BWColor color) {
  std::vector<QRect> runs;
  const int words = mask.wordsPerLine();
  const int used = (mask.width() + 31) / 32;
  const uint32_t* line = mask.data();
  for (int y = 0; y < mask.height(); ++y, line += words) {
    int x = 0;
    while (x < used) {
      const uint32_t first = soughtBits(line[x], color) & validBits(x, mask.width());
      if (!first) {
        ++x;
        continue;
      }
      int end = x;
      uint32_t last = first;
      while (end + 1 < used) {
        const uint32_t next = soughtBits(line[end + 1], color) & validBits(end + 1, mask.width());
        if (!next) break;
        last = next;
        ++end;
      }
      // The most significant bit is the leftmost pixel.
      const int left = x * 32 + __builtin_clz(first);
      // Neither word can be zero here, as the bit counts require. With end 1 and the top 8 bits
      // set, ctz is 24 and the right edge is 32 + 31 - 24 = 39.
      const int right = end * 32 + 31 - __builtin_ctz(last);
      runs.emplace_back(QPoint(left, y), QPoint(right, y));
      x = end + 1;
    }
  }
  return runs;
}

// Both rectangles of a pair are grown, so the margins add up: runs in rows 0 and 32 still meet at
// row 16, those in rows 0 and 33 do not.
QRect grown(const QRect& rect) {
  return rect.adjusted(-kPictureMergeDistance, -kPictureMergeDistance, kPictureMergeDistance,
                       kPictureMergeDistance);
}

std::vector<QRect> mergeNearby(std::vector<QRect> rects) {
  // A united rectangle may now reach others that were too far away, so passes repeat until one
  // joins nothing. Each join leaves one rectangle fewer, which ends the loop.
  for (bool merged = true; merged;) {
    merged = false;
    std::vector<QRect> result;
    for (const QRect& rect : rects) {
      bool joined = false;
      for (QRect& other : result) {
        if (grown(rect).intersects(grown(other))) {
          other = other.united(rect);
          joined = true;
        }
      }
      if (joined) {
        merged = true;
      } else {
        result.push_back(rect);
      }
    }
    rects.swap(result);
  }
  return rects;
}

bool wordAllWhite(const BinaryImage& mask, int y, int word) {
  return (mask.data()[y * mask.wordsPerLine() + word] & validBits(word, mask.width())) == 0;
}

// Edges moved in to the first rows and columns that are mostly of the picture.
QRect trimmed(const BinaryImage& mask, const QRect& rect, float share) {
  // Rows are judged by whole words. For a rectangle 320 wide at share 0.5 the limit is 5, so a
  // solid row needs at least 6 of its 10 words entirely white.
  const int rowLimit = int(float(rect.width() / 32) * share);
  const int firstWord = rect.left() / 32;
  const int endWord = std::min((rect.left() + rect.width()) / 32, (mask.width() + 31) / 32);
  const auto solidRow = [&](int y) {
    int white = 0;
    for (int w = firstWord; w < endWord; ++w) white += wordAllWhite(mask, y, w) ? 1 : 0;
    return white > rowLimit;
  };
  const int columnLimit = int(float(rect.width()) * share);
  const auto solidColumn = [&](int x) {
    int white = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      white += mask.getPixel(x, y) == imageproc::WHITE ? 1 : 0;
    }
    return white > columnLimit;
  };
  // Every scan runs over the original rectangle, not the edges already moved. An edge for which no
  // solid row or column is found stays where it was.
  QRect result = rect;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    if (solidRow(y)) {
      result.setTop(y);
      break;
    }
  }
  for (int y = rect.bottom(); y > rect.top(); --y) {
    if (solidRow(y)) {
      result.setBottom(y);
      break;
    }
  }
  for (int x = rect.left(); x <= rect.right(); ++x) {
    if (solidColumn(x)) {
      result.setLeft(x);
      break;
    }
  }
  for (int x = rect.right(); x > rect.left(); --x) {
    if (solidColumn(x)) {
      result.setRight(x);
      break;
    }
  }
  return result;
}

}  // namespace

std::vector<QRect> findPictureRects(const BinaryImage& mask, imageproc::BWColor color,
                                    int sensitivity) {
  std::vector<QRect> rects = mergeNearby(rowRuns(mask, color));
  const float share = float(sensitivity) / 100.0f;
  for (QRect& rect : rects) {
    // Clipped before trimming because the scans read mask words and pixels at these coordinates. A
    // sensitivity of 100 or more skips trimming.
    if (share < 1.0f) rect = trimmed(mask, rect.intersected(mask.rect()), share);
    rect = rect.intersected(mask.rect());
  }
  return rects;
}

// Painter2 makes the zone add to the picture mask; Auto lets removeAutoZones() find it again.
Zone makeAutoPictureZone(const QPolygonF& polygon) {
  PropertySet properties;
  properties.locateOrReplace(
      std::make_shared<PictureLayerProperty>(PictureLayerProperty::Painter2));
  properties.locateOrReplace(std::make_shared<ZoneCategoryProperty>(ZoneCategoryProperty::Auto));
  return Zone(ZoneSpline(polygon), properties);
}

void removeAutoZones(ZoneSet& zones) {
  zones.removeIf([](const Zone& zone) {
    const auto category = zone.properties().find<ZoneCategoryProperty>();
    // Zones without a category property are kept, like those of another category.
    return category && category->zoneCategory() == ZoneCategoryProperty::Auto;
  });
}

}  // namespace output
