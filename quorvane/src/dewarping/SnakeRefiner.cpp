#include "dewarping/SnakeRefiner.h"

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "core/DebugImages.h"
#include "dewarping/TextLineFinder.h"

namespace dewarping {

namespace {

constexpr float kSnakeEpsilon = FLT_EPSILON;

float snakeLength(const QPointF& v) { return std::hypot(float(v.x()), float(v.y())); }

struct SnakeSearchState {
  QPointF pos;
  int predecessor = -1;
  float energy = FLT_MAX;
};

// Backtracks from the cheapest state of the last layer (the first of equals).
std::vector<QPointF> snakeCheapestPath(const std::vector<std::vector<SnakeSearchState>>& layers) {
  const std::vector<SnakeSearchState>& last = layers.back();
  int index = 0;
  for (int i = 1; i < int(last.size()); ++i) {
    if (last[size_t(i)].energy < last[size_t(index)].energy) {
      index = i;
    }
  }
  std::vector<QPointF> path(layers.size());
  for (size_t layer = layers.size(); layer-- > 0;) {
    const SnakeSearchState& state = layers[layer][size_t(index)];
    path[layer] = state.pos;
    index = state.predecessor;
  }
  return path;
}

float snakeMoveTo(std::vector<SnakeVertex>& vertices, size_t first, const std::vector<QPointF>& positions) {
  float largest = 0.0f;
  for (size_t i = 0; i < positions.size(); ++i) {
    SnakeVertex& v = vertices[first + i];
    const float dx = float(positions[i].x()) - v.x;
    const float dy = float(positions[i].y()) - v.y;
    largest = std::max(largest, dx * dx + dy * dy);
    v.x = float(positions[i].x());
    v.y = float(positions[i].y());
  }
  return largest;
}

}  // namespace

SnakeRefiner::SnakeRefiner(const QImage& grayImage, const Dpi& dpi, const QPointF& down)
    : m_image(grayImage), m_dpi(dpi), m_down(down) {}

void SnakeRefiner::refine(std::list<std::vector<QPointF>>& polylines, int iterationBudget,
                          DebugImages* dbg) const {
  std::vector<RibbedSnake> snakes;
  snakes.reserve(polylines.size());
  for (const std::vector<QPointF>& polyline : polylines) {
    snakes.push_back(makeSnake(polyline, iterationBudget));
  }
  if (dbg) {
    dbg->add(drawSnakesImage(snakes, nullptr), "initial_snakes");
  }
  const float sigmaX = float(m_dpi.horizontal()) * 0.02f;
  const float sigmaY = float(m_dpi.vertical()) * 0.02f;
  // Both passes blur the same derivative: it is taken once.
  FloatGrid derivative(m_image.size(), FloatGrid::Unfilled());
  TextLineFinder::firstDerivativeAlong(m_image, m_down, derivative);
  FloatGrid grid = derivative;
  TextLineFinder::recursiveGaussianBlur(grid, sigmaX, sigmaY);
  for (RibbedSnake& snake : snakes) {
    evolve(snake, grid, false);
  }
  if (dbg) {
    dbg->add(drawSnakesImage(snakes, &grid), "evolved_snakes1");
  }
  grid = std::move(derivative);
  TextLineFinder::recursiveGaussianBlur(grid, sigmaX * 0.5f, sigmaY * 0.5f);
  for (RibbedSnake& snake : snakes) {
    evolve(snake, grid, true);
  }
  if (dbg) {
    dbg->add(drawSnakesImage(snakes, &grid), "evolved_snakes2");
  }
  auto snake = snakes.begin();
  for (std::vector<QPointF>& polyline : polylines) {
    polyline.clear();
    for (const SnakeVertex& v : snake->vertices) {
      polyline.emplace_back(v.x, v.y);
    }
    ++snake;
  }
}

RibbedSnake SnakeRefiner::makeSnake(const std::vector<QPointF>& polyline, int iterationBudget) {
  RibbedSnake snake;
  snake.iterationsLeft = iterationBudget;
  float total = 0.0f;
  for (size_t i = 1; i < polyline.size(); ++i) {
    const float dx = float(polyline[i].x() - polyline[i - 1].x());
    const float dy = float(polyline[i].y() - polyline[i - 1].y());
    total += std::sqrt(dx * dx + dy * dy);
  }
  const int count = int(total / 20.0f);
  // A short line gives no node; one node sits at the start.
  if (count <= 0) {
    return snake;
  }
  if (count == 1) {
    snake.vertices.push_back({float(polyline.front().x()), float(polyline.front().y()), 4.0f});
    return snake;
  }
  const float spacing = total / float(count - 1);
  float segmentStart = 0.0f;
  int k = 0;
  for (size_t i = 1; i < polyline.size() && k < count; ++i) {
    const QPointF& a = polyline[i - 1];
    const QPointF& b = polyline[i];
    const float dx = float(b.x() - a.x());
    const float dy = float(b.y() - a.y());
    const float len = std::sqrt(dx * dx + dy * dy);
    const float segmentEnd = segmentStart + len;
    for (float s = float(k) * spacing; k < count && s <= segmentEnd; s = float(++k) * spacing) {
      const float f = len > 0 ? (s - segmentStart) / len : 0.0f;
      snake.vertices.push_back({float(a.x()) + dx * f, float(a.y()) + dy * f, 4.0f});
    }
    segmentStart = segmentEnd;
  }
  // Rounding may leave the far end just beyond the accumulated length.
  if (k < count) {
    snake.vertices.push_back({float(polyline.back().x()), float(polyline.back().y()), 4.0f});
  }
  return snake;
}

void SnakeRefiner::evolve(RibbedSnake& snake, const FloatGrid& grid, bool shrinkStep) const {
  float step = 1.0f;
  while (snake.iterationsLeft > 0) {
    --snake.iterationsLeft;
    const ArcLengths arcs = calcArcLengths(snake.vertices);
    const std::vector<Frame> frames = calcFrames(snake.vertices, arcs);
    bool changed = adjustRibs(snake, grid, arcs, frames, step);
    changed = slideAlongTangents(snake, grid, arcs, frames, step) || changed;
    changed = moveAlongNormals(snake, grid, frames, step) || changed;
    if (!changed) {
      if (!shrinkStep) {
        return;
      }
      step *= 0.5f;
    }
  }
}

SnakeRefiner::ArcLengths SnakeRefiner::calcArcLengths(const std::vector<SnakeVertex>& vertices) {
  ArcLengths arcs;
  arcs.at.reserve(vertices.size());
  float total = 0.0f;
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (i > 0) {
      total += std::hypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
    }
    arcs.at.push_back(total);
  }
  arcs.total = total;
  arcs.reciprocal = total > kSnakeEpsilon ? 1.0f / total : 0.0f;
  arcs.meanSpacing = vertices.size() >= 2 ? total / float(vertices.size() - 1) : 0.0f;
  return arcs;
}

std::vector<SnakeRefiner::Frame> SnakeRefiner::calcFrames(const std::vector<SnakeVertex>& vertices,
                                                          const ArcLengths& arcs) const {
  const size_t n = vertices.size();
  std::vector<Frame> frames(n);
  auto forward = [&](size_t i) {
    const QPointF d(vertices[i + 1].x - vertices[i].x, vertices[i + 1].y - vertices[i].y);
    const float da = arcs.at[i + 1] - arcs.at[i];
    return da > kSnakeEpsilon ? d / da : d;
  };
  for (size_t i = 0; i < n && n >= 2; ++i) {
    QPointF tangent;
    if (i == 0 || i == n - 1) {
      const size_t s = i == 0 ? 0 : n - 2;
      const float da = arcs.at[s + 1] - arcs.at[s];
      if (da > kSnakeEpsilon) {
        tangent = forward(s);
      }
    } else {
      tangent = 0.5 * (forward(i - 1) + forward(i));
      const float len = snakeLength(tangent);
      if (len > kSnakeEpsilon) {
        tangent /= len;
      }
    }
    QPointF normal(tangent.y(), -tangent.x());
    if (QPointF::dotProduct(normal, m_down) < 0) {
      normal = -normal;
    }
    frames[i] = Frame{tangent, normal};
  }
  return frames;
}

float SnakeRefiner::sampleGrid(const FloatGrid& grid, float x, float y, float fallback) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  if (!(fx >= 0 && fy >= 0 && fx + 1 < float(grid.width()) && fy + 1 < float(grid.height()))) {
    return fallback;
  }
  const int x0 = int(fx);
  const int y0 = int(fy);
  const float ax = x - fx;
  const float ay = y - fy;
  const float top = grid.at(x0, y0) * (1 - ax) + grid.at(x0 + 1, y0) * ax;
  const float bottom = grid.at(x0, y0 + 1) * (1 - ax) + grid.at(x0 + 1, y0 + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

float SnakeRefiner::externalEnergy(const FloatGrid& grid, float x, float y, float rib,
                                   const QPointF& normal) {
  const float nx = float(normal.x()) * rib;
  const float ny = float(normal.y()) * rib;
  return std::min(sampleGrid(grid, x - nx, y - ny, 0.0f), 0.0f) -
         std::max(sampleGrid(grid, x + nx, y + ny, 0.0f), 0.0f);
}

bool SnakeRefiner::adjustRibs(RibbedSnake& snake, const FloatGrid& grid, const ArcLengths& arcs,
                              const std::vector<Frame>& frames, float step) {
  std::vector<SnakeVertex>& v = snake.vertices;
  if (v.empty()) {
    return false;
  }
  const float r0 = v.front().halfHeight;
  const float r1 = v.back().halfHeight;
  const float changes[3] = {0.0f, step * 0.5f, -step * 0.5f};
  float best = FLT_MAX;
  float bestD0 = 0.0f;
  float bestD1 = 0.0f;
  for (float d0 : changes) {
    if (r0 + d0 <= kSnakeEpsilon) {
      continue;
    }
    for (float d1 : changes) {
      if (r1 + d1 <= kSnakeEpsilon) {
        continue;
      }
      float sum = 0.0f;
      for (size_t k = 0; k < v.size(); ++k) {
        const float rib = (r0 + d0) + ((r1 + d1) - (r0 + d0)) * arcs.at[k] * arcs.reciprocal;
        sum += externalEnergy(grid, v[k].x, v[k].y, rib, frames[k].normal);
      }
      if (sum < best) {
        best = sum;
        bestD0 = d0;
        bestD1 = d1;
      }
    }
  }
  for (size_t k = 0; k < v.size(); ++k) {
    v[k].halfHeight = (r0 + bestD0) + arcs.at[k] * arcs.reciprocal * ((r1 + bestD1) - (r0 + bestD0));
  }
  return bestD0 != 0.0f || bestD1 != 0.0f;
}

bool SnakeRefiner::slideAlongTangents(RibbedSnake& snake, const FloatGrid& grid,
                                      const ArcLengths& arcs, const std::vector<Frame>& frames,
                                      float step) {
  std::vector<SnakeVertex>& v = snake.vertices;
  const size_t n = v.size();
  if (n < 3) {
    return false;
  }
  const float mean = arcs.meanSpacing;
  auto spacingCost = [mean](const QPointF& a, const QPointF& b) {
    const float q = snakeLength(a - b);
    return q < 1.0f ? 1000.0f : std::fabs(mean - q) / mean * 0.2f;
  };
  const float offsets[3] = {0.0f, step, -step};
  std::vector<std::vector<SnakeSearchState>> layers;
  layers.push_back({SnakeSearchState{QPointF(v[0].x, v[0].y), -1, 0.0f}});
  const QPointF lastNode(v[n - 1].x, v[n - 1].y);
  for (size_t i = 1; i + 1 < n; ++i) {
    std::vector<SnakeSearchState> states;
    for (float d : offsets) {
      SnakeSearchState state;
      state.pos = QPointF(v[i].x, v[i].y) + double(d) * frames[i].tangent;
      float own = externalEnergy(grid, float(state.pos.x()), float(state.pos.y()),
                                 v[i].halfHeight, frames[i].normal);
      if (i == n - 2) {
        own += spacingCost(state.pos, lastNode);
      }
      const std::vector<SnakeSearchState>& previous = layers.back();
      for (int p = 0; p < int(previous.size()); ++p) {
        const float total = own + previous[size_t(p)].energy +
                            spacingCost(state.pos, previous[size_t(p)].pos);
        if (total < state.energy) {
          state.energy = total;
          state.predecessor = p;
        }
      }
      states.push_back(state);
    }
    layers.push_back(std::move(states));
  }
  std::vector<QPointF> path = snakeCheapestPath(layers);
  path.erase(path.begin());
  return snakeMoveTo(v, 1, path) > kSnakeEpsilon;
}

bool SnakeRefiner::moveAlongNormals(RibbedSnake& snake, const FloatGrid& grid,
                                    const std::vector<Frame>& frames, float step) {
  std::vector<SnakeVertex>& v = snake.vertices;
  const size_t n = v.size();
  if (n < 3) {
    return false;
  }
  const float offsets[3] = {0.0f, step, -step};
  auto candidate = [&](size_t i, float d) {
    return QPointF(v[i].x, v[i].y) + double(d) * frames[i].normal;
  };
  auto energyAt = [&](size_t i, const QPointF& p) {
    return externalEnergy(grid, float(p.x()), float(p.y()), v[i].halfHeight, frames[i].normal);
  };
  std::vector<std::vector<SnakeSearchState>> layers(n);
  for (float d : offsets) {
    const QPointF p = candidate(0, d);
    layers[0].push_back(SnakeSearchState{p, -1, energyAt(0, p)});
  }
  for (int s = 0; s < 3; ++s) {
    for (float d : offsets) {
      const QPointF p = candidate(1, d);
      layers[1].push_back(SnakeSearchState{p, s, energyAt(1, p) + layers[0][size_t(s)].energy});
    }
  }
  for (size_t i = 2; i < n; ++i) {
    const std::vector<SnakeSearchState>& previous = layers[i - 1];
    const std::vector<SnakeSearchState>& beforePrevious = layers[i - 2];
    for (float d : offsets) {
      SnakeSearchState state;
      state.pos = candidate(i, d);
      const float own = energyAt(i, state.pos);
      for (int s = 0; s < int(previous.size()); ++s) {
        const SnakeSearchState& prev = previous[size_t(s)];
        const QPointF u = state.pos - prev.pos;
        const QPointF w = prev.pos - beforePrevious[size_t(prev.predecessor)].pos;
        const float lu = snakeLength(u);
        const float lw = snakeLength(w);
        float bending = 1000.0f;
        if (lu >= 1.0f && lw >= 1.0f) {
          const QPointF diff = u / lu - w / lw;
          bending = 1.8f * float(QPointF::dotProduct(diff, diff));
        }
        const float total = own + prev.energy + bending;
        if (total < state.energy) {
          state.energy = total;
          state.predecessor = s;
        }
      }
      layers[i].push_back(state);
    }
  }
  return snakeMoveTo(v, 0, snakeCheapestPath(layers)) > kSnakeEpsilon;
}

QImage SnakeRefiner::drawSnakesImage(const std::vector<RibbedSnake>& snakes,
                                     const FloatGrid* grid) const {
  QImage canvas = grid ? TextLineFinder::drawGridImage(*grid, m_image)
                       : m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen upper(QColor(0, 0, 255));
  upper.setWidthF(1.5);
  QPen lower(QColor(255, 0, 0));
  lower.setWidthF(1.5);
  QPen centre(QColor(255, 0, 255));
  centre.setWidthF(1.0);
  for (const RibbedSnake& snake : snakes) {
    const std::vector<Frame> frames = calcFrames(snake.vertices, calcArcLengths(snake.vertices));
    QPolygonF top;
    QPolygonF bottom;
    QPolygonF middle;
    for (size_t i = 0; i < snake.vertices.size(); ++i) {
      const SnakeVertex& v = snake.vertices[i];
      const QPointF c(v.x + 0.5, v.y + 0.5);
      top << c - double(v.halfHeight) * frames[i].normal;
      bottom << c + double(v.halfHeight) * frames[i].normal;
      middle << c;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(upper);
    painter.drawPolyline(top);
    painter.setPen(lower);
    painter.drawPolyline(bottom);
    painter.setPen(centre);
    painter.drawPolyline(middle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 0, 180));
    for (const QPointF& c : middle) {
      painter.drawEllipse(c, 3.5, 3.5);
    }
  }
  return canvas;
}

}  // namespace dewarping
