#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CurvedPageLines.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/CylindricalMapper.h"
#include "dewarping/DistortionModel.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/RasterDewarper.h"
#include "dewarping/TextLineFinder.h"
#include "dewarping/TopBottomEdgeFinder.h"
#include "imaging/GrayImage.h"

namespace {

using namespace dewarping;

// tools/make_curved_page.py: a 300-dpi page over a cylinder, and its text lines numbered 8 k.
QImage curvedPageFile(const char* name) {
  return QImage(QString(QUORVANE_CURVED_PAGE_DIR) + "/" + name);
}

struct LineTrackStats {
  int lines = 0;
  double pitch = 0.0;
  double meanDeviation = 0.0;  // of the centre tracks from their straight fits, averaged
};

// Centre track of every numbered line: per column the median row of its label.
LineTrackStats lineTrackStats(const QImage& labels) {
  std::map<int, std::vector<std::pair<double, double>>> tracks;
  std::map<int, std::vector<int>> column;
  for (int x = 0; x < labels.width(); ++x) {
    column.clear();
    for (int y = 0; y < labels.height(); ++y) {
      const int value = labels.constScanLine(y)[x];
      if (value != 0 && value % 8 == 0) {
        column[value / 8].push_back(y);
      }
    }
    for (auto& [line, rows] : column) {
      if (rows.size() >= 3) {
        tracks[line].emplace_back(x, rows[rows.size() / 2]);
      }
    }
  }
  LineTrackStats stats;
  std::vector<double> centres;
  double deviationSum = 0.0;
  for (const auto& [line, track] : tracks) {
    if (track.size() < 50) {
      continue;
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : track) {
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    const double n = double(track.size());
    const double k = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double c = (sy - k * sx) / n;
    double deviation = 0.0;
    for (const auto& [x, y] : track) {
      deviation += std::fabs(y - (k * x + c));
    }
    deviationSum += deviation / n;
    centres.push_back(sy / n);
    ++stats.lines;
  }
  if (stats.lines >= 2) {
    stats.pitch = (centres.back() - centres.front()) / (stats.lines - 1);
    stats.meanDeviation = deviationSum / stats.lines / stats.pitch;
  }
  return stats;
}

// The row of a true line at column x (it runs left to right), or NaN beyond its ends.
double trueRowAt(const std::vector<QPointF>& line, double x) {
  for (size_t i = 1; i < line.size(); ++i) {
    if (x >= line[i - 1].x() && x <= line[i].x()) {
      const double f = (x - line[i - 1].x()) / std::max(1e-9, line[i].x() - line[i - 1].x());
      return line[i - 1].y() + f * (line[i].y() - line[i - 1].y());
    }
  }
  return std::nan("");
}

// The distance of p from the nearest segment of a line.
double distanceFromLine(const std::vector<QPointF>& line, const QPointF& p) {
  double nearest = INFINITY;
  for (size_t i = 1; i < line.size(); ++i) {
    const QPointF d = line[i] - line[i - 1];
    const double t = std::clamp(
        QPointF::dotProduct(p - line[i - 1], d) / std::max(1e-9, QPointF::dotProduct(d, d)), 0.0,
        1.0);
    nearest = std::min(nearest, std::hypot(p.x() - line[i - 1].x() - t * d.x(),
                                           p.y() - line[i - 1].y() - t * d.y()));
  }
  return nearest;
}

TEST(CurvedPageDewarpingTest, TracedLinesLieOnTheTrueLines) {
  const QImage photo = curvedPageFile("curved_page.png");
  const std::vector<std::vector<QPointF>> lines = curvedPageTrueLines(QUORVANE_CURVED_PAGE_DIR);
  ASSERT_GE(lines.size(), 30u);
  // As the output stage traces a page whose content is the text block (the labelled bands with
  // room for ascenders and descenders): on the photo cut to it.
  const QImage labels =
      curvedPageFile("curved_page_lines.png").convertToFormat(QImage::Format_Grayscale8);
  QRect text;
  for (int y = 0; y < labels.height(); ++y) {
    for (int x = 0; x < labels.width(); ++x) {
      if (labels.constScanLine(y)[x] != 0) {
        text |= QRect(x, y, 1, 1);
      }
    }
  }
  const QRect content = text.adjusted(-50, -60, 50, 60);
  DistortionModelBuilder builder(QPointF(0, 1));
  TextLineFinder::trace(photo.copy(content), Dpi(300, 300), QRect(QPoint(0, 0), content.size()),
                        builder, SimpleTaskStatus(), nullptr);
  builder.transform(QTransform::fromTranslate(content.left(), content.top()));
  int matched = 0;
  int unmatched = 0;
  double worst = 0.0;
  double covered = 0.0;
  for (const std::vector<QPointF>& curve : builder.curves()) {
    // The true line through the traced line's middle point, if one lies within a third of the
    // line pitch (84 px).
    const QPointF middle = curve[curve.size() / 2];
    const std::vector<QPointF>* match = nullptr;
    for (const std::vector<QPointF>& line : lines) {
      if (std::fabs(trueRowAt(line, middle.x()) - middle.y()) < 28) {
        match = &line;
      }
    }
    // The photo shows the desk around the sheet, and its edges trace like lines.
    if (!match) {
      ++unmatched;
      continue;
    }
    ++matched;
    covered += (std::min(curve.back().x(), match->back().x()) -
                std::max(curve.front().x(), match->front().x())) /
               (match->back().x() - match->front().x());
    for (const QPointF& p : curve) {
      if (p.x() >= match->front().x() && p.x() <= match->back().x()) {
        worst = std::max(worst, distanceFromLine(*match, p));
      }
    }
  }
  // The lines' ends rise 36 to 62 degrees: a walk that could not climb straight up kept 14
  // of the 33 lines, 88 % of their width.
  RecordProperty("traced_lines", std::to_string(matched));
  RecordProperty("traced_share_of_line_width", std::to_string(covered / std::max(1, matched)));
  RecordProperty("worst_distance_from_true_line", std::to_string(worst));
  EXPECT_GE(matched, 30);
  EXPECT_GE(covered / std::max(1, matched), 0.97);
  EXPECT_LE(worst, 7.0);
  EXPECT_LE(unmatched, 2);
}

TEST(CurvedPageDewarpingTest, AutomaticModelStraightensEveryLine) {
  const QImage photo = curvedPageFile("curved_page.png");
  const QImage labels =
      curvedPageFile("curved_page_lines.png").convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(photo.isNull());
  ASSERT_EQ(labels.size(), photo.size());

  const LineTrackStats before = lineTrackStats(labels);
  ASSERT_GE(before.lines, 30);
  EXPECT_GE(before.meanDeviation, 1.0);

  // As the output stage builds an automatic model: text lines first, then the page's edges.
  DistortionModelBuilder builder(QPointF(0, 1));
  const SimpleTaskStatus status;
  TextLineFinder::trace(photo, Dpi(300, 300), photo.rect(), builder, status, nullptr);
  EXPECT_GE(builder.curves().size(), 20u);
  const QImage gray = imageproc::GrayImage(photo).toQImage();
  TopBottomEdgeFinder::trace(gray, builder.verticalBounds(), builder, status, nullptr);
  const DistortionModel model = builder.buildModel();
  ASSERT_TRUE(model.isValid());

  const CylindricalMapper mapper(model.topCurve().polyline(), model.bottomCurve().polyline(), 2.0);
  const QRectF domain = model.modelDomain(mapper, QTransform(), QRectF(photo.rect()));
  const QImage flatLabels =
      RasterDewarper::dewarp(labels, photo.size(), mapper, domain, QColor(0, 0, 0));
  const QImage flatPhoto =
      RasterDewarper::dewarp(photo, photo.size(), mapper, domain, QColor(255, 255, 255));
  EXPECT_EQ(flatPhoto.size(), photo.size());

  const LineTrackStats after = lineTrackStats(flatLabels);
  EXPECT_GE(after.lines, before.lines - 2);
  EXPECT_LE(after.meanDeviation, 0.06) << "before " << before.meanDeviation;
  RecordProperty("pitches_off_straight_before", std::to_string(before.meanDeviation));
  RecordProperty("pitches_off_straight_after", std::to_string(after.meanDeviation));
}

}  // namespace
