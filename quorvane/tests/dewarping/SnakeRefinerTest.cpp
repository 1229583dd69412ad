#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "core/Dpi.h"
#include "dewarping/SnakeRefiner.h"

namespace {

using dewarping::RibbedSnake;
using dewarping::SnakeRefiner;

TEST(SnakeRefinerTest, NodesAreSpacedAbout20PixelsApart) {
  struct Case {
    std::vector<QPointF> polyline;
    std::vector<QPointF> nodes;
  };
  const Case cases[] = {
      {{QPointF(0, 0), QPointF(100, 0)},
       {QPointF(0, 0), QPointF(25, 0), QPointF(50, 0), QPointF(75, 0), QPointF(100, 0)}},
      {{QPointF(0, 0), QPointF(30, 0), QPointF(30, 30)},
       {QPointF(0, 0), QPointF(30, 0), QPointF(30, 30)}},
      // Too short for a snake.
      {{QPointF(0, 0), QPointF(19, 0)}, {}},
      {{QPointF(5, 5)}, {}},
      // Long enough for one node, which sits at the start.
      {{QPointF(3, 4), QPointF(33, 4)}, {QPointF(3, 4)}},
  };
  for (const Case& c : cases) {
    const RibbedSnake snake = SnakeRefiner::makeSnake(c.polyline, 100);
    ASSERT_EQ(snake.vertices.size(), c.nodes.size());
    EXPECT_EQ(snake.iterationsLeft, 100);
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      EXPECT_NEAR(snake.vertices[i].x, c.nodes[i].x(), 1e-4);
      EXPECT_NEAR(snake.vertices[i].y, c.nodes[i].y(), 1e-4);
      EXPECT_EQ(snake.vertices[i].halfHeight, 4.0f);
    }
  }
}

TEST(SnakeRefinerTest, SnakeSettlesOnTheCentreOfItsLine) {
  // A dark band 8 px high with its centre line at y = 53.5 (rows 50 to 57).
  QImage page(200, 100, QImage::Format_Grayscale8);
  page.fill(230);
  for (int y = 50; y < 58; ++y) {
    memset(page.scanLine(y) + 20, 20, 160);
  }
  struct Case {
    double startY;
  };
  for (const Case& c : {Case{52.5}, Case{55}}) {
    std::list<std::vector<QPointF>> lines{{QPointF(40, c.startY), QPointF(160, c.startY)}};
    SnakeRefiner(page, Dpi(200, 200), QPointF(0, 1)).refine(lines, 100, nullptr);
    ASSERT_EQ(lines.front().size(), 6u);
    for (const QPointF& p : lines.front()) {
      EXPECT_NEAR(p.y(), 53.5, 0.75) << c.startY;
    }
  }
}

TEST(SnakeRefinerTest, ShortLinesComeBackEmptyOrSingle) {
  QImage page(50, 50, QImage::Format_Grayscale8);
  page.fill(255);
  std::list<std::vector<QPointF>> lines{{QPointF(0, 10), QPointF(10, 10)},
                                        {QPointF(0, 20), QPointF(25, 20)}};
  SnakeRefiner(page, Dpi(200, 200), QPointF(0, 1)).refine(lines, 100, nullptr);
  EXPECT_TRUE(lines.front().empty());
  EXPECT_EQ(lines.back().size(), 1u);
}

// The curves to the bit, pinned from the refiner before its speed work. Here the snakes settle
// within their budget, so the second pass (the finer blur, halving steps) runs too, which the
// automatic model's own pages never reach.
TEST(SnakeRefinerTest, BothPassesGiveTheCurvesOfBefore) {
  // Three gently bent dark bands with speckle, and lines traced a little off their centres.
  QImage page(420, 240, QImage::Format_Grayscale8);
  uint32_t seed = 12345;
  for (int y = 0; y < page.height(); ++y) {
    uint8_t* line = page.scanLine(y);
    for (int x = 0; x < page.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      const double bend = 6.0 * std::sin(x / 70.0);
      const double offset = std::fmod(y - bend + 240.0, 70.0);
      const bool ink = x > 20 && x < 400 && offset > 30 && offset < 40;
      line[x] = uint8_t((ink ? 40 : 225) + int(seed >> 28) - 8);
    }
  }
  std::list<std::vector<QPointF>> lines;
  for (double y : {33.0, 104.5, 176.0}) {
    lines.push_back({QPointF(30, y), QPointF(200, y + 4), QPointF(390, y - 3)});
  }
  SnakeRefiner(page, Dpi(200, 200), QPointF(0, 1)).refine(lines, 100, nullptr);
  QCryptographicHash hash(QCryptographicHash::Md5);
  for (const std::vector<QPointF>& line : lines) {
    ASSERT_GE(line.size(), 10u);
    for (const QPointF& p : line) {
      const double xy[2] = {p.x(), p.y()};
      hash.addData(reinterpret_cast<const char*>(xy), sizeof(xy));
    }
  }
  EXPECT_EQ(hash.result().toHex().toStdString(), "73634b8d3c5105d97b5c7789c1e224c8");
}

}  // namespace
