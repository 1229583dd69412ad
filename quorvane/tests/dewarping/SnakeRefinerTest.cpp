#include <gtest/gtest.h>

#include <QImage>
#include <list>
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

}  // namespace
