#include "dewarping/SnakeRefiner.h"

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/DebugImages.h"
#include "dewarping/SnakeBendSteps.h"
#include "dewarping/SnakeGridView.h"
#include "dewarping/SnakeRibSums.h"
#include "dewarping/SnakeSpacingSteps.h"
#include "dewarping/TextLineFinder.h"
#include "math/FloatHypot.h"

namespace dewarping {

// The search's and the cache's records; the snake's workspace holds them, so they are not
// file-local.
struct SnakeSearchState {
  QPointF pos;
  int predecessor = -1;
  float energy = FLT_MAX;
};

// The states of one node in a search: three steps, or nine where each of them is paired with
// each of the previous node's three.
struct SnakeSearchLayer {
  SnakeSearchState states[9];
  int count = 0;

  void add(const SnakeSearchState& state) { states[count++] = state; }
};

// A node's energy where it stands, along its current normal: the rib search, the slide and the
// move each start from it, so the one that finds it unchanged takes it from the one before.
struct SnakeStandingEnergy {
  float x = NAN;
  float y = NAN;
  float rib = NAN;
  float energy = 0.0f;
};

// The nodes and the step before one of the last iterations.
struct SnakeCycleEntry {
  std::vector<SnakeVertex> vertices;
  float step = 0.0f;
};

namespace {

constexpr float kSnakeEpsilon = FLT_EPSILON;
constexpr int kSnakeCycleLength = 2;

// The same to the bit: an iteration repeats exactly only from bit-identical nodes.
bool snakeSameVertices(const std::vector<SnakeVertex>& a, const std::vector<SnakeVertex>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SnakeVertex)) == 0);
}

float snakeLength(const QPointF& v) { return floatHypot(float(v.x()), float(v.y())); }

// Backtracks from the cheapest state of the last layer (the first of equals).
void snakeCheapestPath(const std::vector<SnakeSearchLayer>& layers, size_t layerCount,
                       std::vector<QPointF>& path) {
  const SnakeSearchLayer& last = layers[layerCount - 1];
  int index = 0;
  for (int i = 1; i < last.count; ++i) {
    if (last.states[i].energy < last.states[index].energy) {
      index = i;
    }
  }
  path.resize(layerCount);
  for (size_t layer = layerCount; layer-- > 0;) {
    const SnakeSearchState& state = layers[layer].states[index];
    path[layer] = state.pos;
    index = state.predecessor;
  }
}

// Node i moves to positions[i], from node `first` on; the largest squared move.
float snakeMoveTo(std::vector<SnakeVertex>& vertices, const std::vector<QPointF>& positions,
                  size_t first) {
  float largest = 0.0f;
  for (size_t i = first; i < positions.size(); ++i) {
    SnakeVertex& v = vertices[i];
    const float dx = float(positions[i].x()) - v.x;
    const float dy = float(positions[i].y()) - v.y;
    largest = std::max(largest, dx * dx + dy * dy);
    v.x = float(positions[i].x());
    v.y = float(positions[i].y());
  }
  return largest;
}

inline float snakeExternalEnergy(const SnakeGridView& grid, float x, float y, float rib,
                                 const QPointF& normal) {
  return grid.externalEnergy(x, y, rib, float(normal.x()), float(normal.y()));
}

float snakeStandingEnergy(const SnakeGridView& grid, float x, float y, float rib,
                          const QPointF& normal, SnakeStandingEnergy& cached) {
  if (!(cached.x == x && cached.y == y && cached.rib == rib)) {
    cached = SnakeStandingEnergy{x, y, rib, snakeExternalEnergy(grid, x, y, rib, normal)};
  }
  return cached.energy;
}

}  // namespace

struct SnakeRefiner::Workspace {
  ArcLengths arcs;
  std::vector<Frame> frames;
  std::vector<SnakeStandingEnergy> standing;
  std::vector<float> normalX;
  std::vector<float> normalY;
  std::vector<SnakeSearchLayer> layers;
  std::vector<QPointF> path;
  SnakeCycleEntry cycle[kSnakeCycleLength];
};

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
  // Both passes blur the same derivative. Snakes that never settle spend their whole budget in
  // the first pass, and on text pages most do: the second pass, with its finer blur, runs only
  // for a snake with iterations left (or to be drawn), and takes the derivative again rather
  // than have every page keep a copy of it.
  FloatGrid grid(m_image.size(), FloatGrid::Unfilled());
  TextLineFinder::firstDerivativeAlong(m_image, m_down, grid);
  TextLineFinder::recursiveGaussianBlur(grid, sigmaX, sigmaY);
  Workspace ws;
  for (RibbedSnake& snake : snakes) {
    evolve(snake, grid, false, ws);
  }
  if (dbg) {
    dbg->add(drawSnakesImage(snakes, &grid), "evolved_snakes1");
  }
  const bool anyLeft = std::any_of(snakes.begin(), snakes.end(),
                                   [](const RibbedSnake& s) { return s.iterationsLeft > 0; });
  if (anyLeft || dbg) {
    TextLineFinder::firstDerivativeAlong(m_image, m_down, grid);
    TextLineFinder::recursiveGaussianBlur(grid, sigmaX * 0.5f, sigmaY * 0.5f);
    for (RibbedSnake& snake : snakes) {
      evolve(snake, grid, true, ws);
    }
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

void SnakeRefiner::evolve(RibbedSnake& snake, const FloatGrid& grid, bool shrinkStep,
                          Workspace& ws) const {
  float step = 1.0f;
  // An iteration depends on the nodes and the step alone. Nodes that come back, with the same
  // step, to where they stood one or two iterations before (ribs swinging to and fro) repeat
  // that cycle to the end of the budget, so where they end is known without running it.
  int recorded = 0;
  while (snake.iterationsLeft > 0) {
    for (int period = 1; period <= std::min(recorded, kSnakeCycleLength); ++period) {
      const SnakeCycleEntry& entry = ws.cycle[size_t((recorded - period) % kSnakeCycleLength)];
      if (entry.step == step && snakeSameVertices(entry.vertices, snake.vertices)) {
        const int ahead = snake.iterationsLeft % period;
        if (ahead != 0) {
          snake.vertices =
              ws.cycle[size_t((recorded - period + ahead) % kSnakeCycleLength)].vertices;
        }
        snake.iterationsLeft = 0;
        return;
      }
    }
    SnakeCycleEntry& entry = ws.cycle[size_t(recorded % kSnakeCycleLength)];
    entry.vertices = snake.vertices;
    entry.step = step;
    ++recorded;

    --snake.iterationsLeft;
    calcArcLengths(snake.vertices, ws.arcs);
    calcFrames(snake.vertices, ws.arcs, ws.frames);
    ws.standing.assign(snake.vertices.size(), SnakeStandingEnergy());
    bool changed = adjustRibs(snake, grid, ws, step);
    changed = slideAlongTangents(snake, grid, ws, step) || changed;
    changed = moveAlongNormals(snake, grid, ws, step) || changed;
    if (!changed) {
      if (!shrinkStep) {
        return;
      }
      step *= 0.5f;
    }
  }
}

void SnakeRefiner::calcArcLengths(const std::vector<SnakeVertex>& vertices, ArcLengths& arcs) {
  arcs.at.clear();
  float total = 0.0f;
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (i > 0) {
      total += floatHypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
    }
    arcs.at.push_back(total);
  }
  arcs.total = total;
  arcs.reciprocal = total > kSnakeEpsilon ? 1.0f / total : 0.0f;
  arcs.meanSpacing = vertices.size() >= 2 ? total / float(vertices.size() - 1) : 0.0f;
}

void SnakeRefiner::calcFrames(const std::vector<SnakeVertex>& vertices, const ArcLengths& arcs,
                              std::vector<Frame>& frames) const {
  const size_t n = vertices.size();
  frames.assign(n, Frame());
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
}

bool SnakeRefiner::adjustRibs(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws,
                              float step) {
  const SnakeGridView view(grid);
  std::vector<SnakeVertex>& v = snake.vertices;
  if (v.empty()) {
    return false;
  }
  const ArcLengths& arcs = ws.arcs;
  const std::vector<Frame>& frames = ws.frames;
  const float r0 = v.front().halfHeight;
  const float r1 = v.back().halfHeight;
  const float changes[3] = {0.0f, step * 0.5f, -step * 0.5f};
  // Every pair but the ribs as they stand, all in one pass over the nodes.
  float first[SnakeRibSums::kPairs];
  float last[SnakeRibSums::kPairs];
  for (int pair = 0; pair < SnakeRibSums::kPairs; ++pair) {
    first[pair] = r0 + changes[(pair + 1) / 3];
    last[pair] = r1 + changes[(pair + 1) % 3];
  }
  const size_t n = v.size();
  ws.normalX.resize(n);
  ws.normalY.resize(n);
  for (size_t k = 0; k < n; ++k) {
    ws.normalX[k] = float(frames[k].normal.x());
    ws.normalY[k] = float(frames[k].normal.y());
  }
  float pairSums[SnakeRibSums::kPairs];
  SnakeRibSums::sum(view,
                    SnakeRibSums::Nodes{v.data(), arcs.at.data(), ws.normalX.data(),
                                        ws.normalY.data(), n, arcs.reciprocal},
                    first, last, pairSums);
  float best = FLT_MAX;
  float bestD0 = 0.0f;
  float bestD1 = 0.0f;
  for (int i0 = 0; i0 < 3; ++i0) {
    const float d0 = changes[i0];
    if (r0 + d0 <= kSnakeEpsilon) {
      continue;
    }
    for (int i1 = 0; i1 < 3; ++i1) {
      const float d1 = changes[i1];
      if (r1 + d1 <= kSnakeEpsilon) {
        continue;
      }
      float sum = 0.0f;
      if (i0 == 0 && i1 == 0) {
        // The ribs as they are: what the slide and the move may find again.
        for (size_t k = 0; k < n; ++k) {
          const float rib = (r0 + d0) + ((r1 + d1) - (r0 + d0)) * arcs.at[k] * arcs.reciprocal;
          sum += snakeStandingEnergy(view, v[k].x, v[k].y, rib, frames[k].normal, ws.standing[k]);
        }
      } else {
        sum = pairSums[i0 * 3 + i1 - 1];
      }
      if (sum < best) {
        best = sum;
        bestD0 = d0;
        bestD1 = d1;
      }
    }
  }
  for (size_t k = 0; k < v.size(); ++k) {
    v[k].halfHeight =
        (r0 + bestD0) + arcs.at[k] * arcs.reciprocal * ((r1 + bestD1) - (r0 + bestD0));
  }
  return bestD0 != 0.0f || bestD1 != 0.0f;
}

bool SnakeRefiner::slideAlongTangents(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws,
                                      float step) {
  const SnakeGridView view(grid);
  std::vector<SnakeVertex>& v = snake.vertices;
  const size_t n = v.size();
  if (n < 3) {
    return false;
  }
  const std::vector<Frame>& frames = ws.frames;
  const float mean = ws.arcs.meanSpacing;
  const float offsets[3] = {0.0f, step, -step};
  std::vector<SnakeSearchLayer>& layers = ws.layers;
  layers.resize(n);
  layers[0].count = 0;
  layers[0].add(SnakeSearchState{QPointF(v[0].x, v[0].y), -1, 0.0f});
  const QPointF lastNode(v[n - 1].x, v[n - 1].y);
  for (size_t i = 1; i + 1 < n; ++i) {
    const SnakeSearchLayer& previous = layers[i - 1];
    SnakeSpacingSteps::From from;
    from.count = previous.count;
    for (int p = 0; p < previous.count; ++p) {
      from.pos[p] = previous.states[p].pos;
      from.energy[p] = previous.states[p].energy;
    }
    QPointF to[3];
    float own[3];
    for (int j = 0; j < 3; ++j) {
      to[j] = QPointF(v[i].x, v[i].y) + double(offsets[j]) * frames[i].tangent;
      const float x = float(to[j].x());
      const float y = float(to[j].y());
      own[j] = j == 0 ? snakeStandingEnergy(view, x, y, v[i].halfHeight, frames[i].normal,
                                            ws.standing[i])
                      : snakeExternalEnergy(view, x, y, v[i].halfHeight, frames[i].normal);
      if (i == n - 2) {
        own[j] += SnakeSpacingSteps::cost(to[j], lastNode, mean);
      }
    }
    SnakeSpacingSteps::Choice choices[3];
    SnakeSpacingSteps::choose(from, to, own, mean, choices);
    SnakeSearchLayer& states = layers[i];
    states.count = 0;
    for (int j = 0; j < 3; ++j) {
      states.add(SnakeSearchState{to[j], choices[j].predecessor, choices[j].energy});
    }
  }
  snakeCheapestPath(layers, n - 1, ws.path);
  return snakeMoveTo(v, ws.path, 1) > kSnakeEpsilon;
}

bool SnakeRefiner::moveAlongNormals(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws,
                                    float step) {
  const SnakeGridView view(grid);
  std::vector<SnakeVertex>& v = snake.vertices;
  const size_t n = v.size();
  if (n < 3) {
    return false;
  }
  const std::vector<Frame>& frames = ws.frames;
  const float offsets[3] = {0.0f, step, -step};
  auto candidate = [&](size_t i, int j) {
    return QPointF(v[i].x, v[i].y) + double(offsets[j]) * frames[i].normal;
  };
  auto energyAt = [&](size_t i, int j, const QPointF& p) {
    const float x = float(p.x());
    const float y = float(p.y());
    return j == 0
               ? snakeStandingEnergy(view, x, y, v[i].halfHeight, frames[i].normal, ws.standing[i])
               : snakeExternalEnergy(view, x, y, v[i].halfHeight, frames[i].normal);
  };
  std::vector<SnakeSearchLayer>& layers = ws.layers;
  layers.resize(n);
  layers[0].count = 0;
  for (int j = 0; j < 3; ++j) {
    const QPointF p = candidate(0, j);
    layers[0].add(SnakeSearchState{p, -1, energyAt(0, j, p)});
  }
  // Each step of the second node is paired with each of the first's.
  QPointF second[3];
  float secondEnergy[3];
  for (int j = 0; j < 3; ++j) {
    second[j] = candidate(1, j);
    secondEnergy[j] = energyAt(1, j, second[j]);
  }
  layers[1].count = 0;
  for (int s = 0; s < 3; ++s) {
    for (int j = 0; j < 3; ++j) {
      layers[1].add(SnakeSearchState{second[j], s, secondEnergy[j] + layers[0].states[s].energy});
    }
  }
  // The direction into each state of the layer before, where the step into it is long enough
  // to have one. A state's step is the one its predecessor was chosen by, so after the second
  // node's layer each layer hands its own on instead of working them out again.
  SnakeBendSteps::From from;
  for (int s = 0; s < layers[1].count; ++s) {
    const SnakeSearchState& prev = layers[1].states[s];
    const QPointF w = prev.pos - layers[0].states[prev.predecessor].pos;
    const float lw = snakeLength(w);
    from.incomingLong[s] = lw >= 1.0f;
    if (from.incomingLong[s]) {
      from.incoming[s] = w / lw;
    }
  }
  for (size_t i = 2; i < n; ++i) {
    const SnakeSearchLayer& previous = layers[i - 1];
    from.count = previous.count;
    for (int s = 0; s < previous.count; ++s) {
      from.pos[s] = previous.states[s].pos;
      from.energy[s] = previous.states[s].energy;
    }
    QPointF to[3];
    float own[3];
    for (int j = 0; j < 3; ++j) {
      to[j] = candidate(i, j);
      own[j] = energyAt(i, j, to[j]);
    }
    SnakeBendSteps::Choice choices[3];
    SnakeBendSteps::choose(from, to, own, choices);
    SnakeSearchLayer& states = layers[i];
    states.count = 0;
    QPointF outgoing[3];
    bool outgoingLong[3];
    for (int j = 0; j < 3; ++j) {
      states.add(SnakeSearchState{to[j], choices[j].predecessor, choices[j].energy});
      outgoingLong[j] = choices[j].predecessor >= 0 && choices[j].length >= 1.0f;
      outgoing[j] = choices[j].unit;
    }
    std::copy(outgoing, outgoing + 3, from.incoming);
    std::copy(outgoingLong, outgoingLong + 3, from.incomingLong);
  }
  snakeCheapestPath(layers, n, ws.path);
  return snakeMoveTo(v, ws.path, 0) > kSnakeEpsilon;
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
    ArcLengths arcs;
    calcArcLengths(snake.vertices, arcs);
    std::vector<Frame> frames;
    calcFrames(snake.vertices, arcs, frames);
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
