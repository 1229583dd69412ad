/*
 * Passes the model's evidence through JSON text held in memory. A writer fills the storage that
 * memoryDocument opens, and the text is then parsed again, so numbers reach the reader as the
 * document spells them. readGcsInput rebuilds a GcsProblem from what writeGcsInput wrote, checks
 * it on the way and derives what the document does not hold: the full-line flags, the counts and
 * the segment middles. The two sides share nothing but key names and array order, so a change to
 * one needs the same change in the other.
 */
#include "bookscan/native/gcs/GcsDocuments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bookscan/native/documents/RunDocuments.h"

namespace quendal::bookscan::native_gcs {

// With the MEMORY flag no file is touched; the name serves only to choose JSON by its extension.
// The writer has to close every sequence and map it opens, because the text is taken as soon as it
// returns.
cv::FileStorage memoryDocument(const std::function<void(cv::FileStorage&)>& writer) {
  cv::FileStorage output("memory.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  writer(output);
  const std::string text = output.releaseAndGetString();
  return cv::FileStorage(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

void writePointList(cv::FileStorage& storage, const std::vector<cv::Point2d>& points) {
  storage << "[";
  for (const cv::Point2d& p : points) storage << "[" << p.x << p.y << "]";
  storage << "]";
}

// An empty or absent node gives an empty list.
std::vector<cv::Point2d> readPointList(const cv::FileNode& node) {
  std::vector<cv::Point2d> points;
  points.reserve(node.size());
  for (const cv::FileNode entry : node) {
    const cv::Point2d p(static_cast<double>(entry[0]), static_cast<double>(entry[1]));
    // One bad coordinate fails the whole read instead of being dropped, so the points that come
    // back still match the written ones by index.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      throw std::runtime_error("Nonfinite GCS observation");
    points.push_back(p);
  }
  return points;
}

void writeGcsInput(cv::FileStorage& storage, const GcsInputSources& sources) {
  const GcsLayout& layout = sources.layout;
  storage << "width" << layout.width << "height" << layout.height << "em" << layout.em;
  storage << "cx" << sources.pose.cx << "cy" << sources.pose.cy << "scale" << sources.pose.scale;
  storage << "anchor_scale" << sources.anchorScale << "boundary_weight" << sources.boundaryWeight;
  storage << "use_segments" << 1;
  storage << "alignment"
          << "[";
  for (const std::string& name : layout.alignment) native_spread::writeText(storage, {}, name);
  storage << "]";
  storage << "lines"
          << "[";
  for (const GcsLine& line : layout.lines) {
    storage << "{"
            << "block" << line.block << "points";
    writePointList(storage, line.points);
    storage << "}";
  }
  storage << "]";
  storage << "segments"
          << "[";
  for (const cv::Vec4d& s : layout.segments) storage << "[" << s[0] << s[1] << s[2] << s[3] << "]";
  storage << "]";
  storage << "anchor";
  writePointList(storage, sources.anchor);
  storage << "boundary"
          << "[";
  for (int side = 0; side < 4; ++side) {
    // Empty sides are left out, so the position in the sequence says nothing and the side number
    // travels as "index". With only the left side found, the sequence holds one entry with index
    // 2.
    if (sources.boundary[side].empty()) continue;
    storage << "{"
            << "index" << side << "points";
    writePointList(storage, sources.boundary[side]);
    storage << "}";
  }
  storage << "]";
}

GcsProblem readGcsInput(const cv::FileNode& node) {
  GcsProblem problem;
  problem.width = static_cast<double>(node["width"]);
  problem.height = static_cast<double>(node["height"]);
  problem.em = static_cast<double>(node["em"]);
  problem.cx = static_cast<double>(node["cx"]);
  problem.cy = static_cast<double>(node["cy"]);
  problem.scale = static_cast<double>(node["scale"]);
  problem.anchorScale = static_cast<double>(node["anchor_scale"]);
  problem.boundaryWeight = static_cast<double>(node["boundary_weight"]);
  problem.useSegments = static_cast<int>(node["use_segments"]) != 0;
  // Written so that NaN fails every test.
  if (!(problem.width > 0 && problem.height > 0 && problem.em > 0 && problem.scale > 0 &&
        problem.anchorScale >= 0 && problem.boundaryWeight >= 0))
    throw std::runtime_error("Invalid GCS dimensions or weights");

  for (const cv::FileNode name : node["alignment"])
    problem.alignment.push_back(static_cast<std::string>(name));

  // The alignment list has one entry per block, so its length is the bound for the block numbers
  // below and it must be read before the lines.
  const int blocks = static_cast<int>(problem.alignment.size());
  std::vector<std::vector<double>> extents(blocks);
  for (const cv::FileNode entry : node["lines"]) {
    GcsProblemLine line;
    line.samples.points = readPointList(entry["points"]);
    line.block = static_cast<int>(entry["block"]);
    if (line.samples.points.empty() || line.block < 0 || line.block >= blocks)
      throw std::runtime_error("Invalid GCS text line");
    const auto [left, right] =
        std::minmax_element(line.samples.points.begin(), line.samples.points.end(),
                            [](const cv::Point2d& a, const cv::Point2d& b) { return a.x < b.x; });
    // Extents are collected per block in document order; the second pass over the lines relies on
    // that order.
    extents[line.block].push_back(right->x - left->x);
    problem.pointCount += static_cast<int>(line.samples.points.size());
    problem.lines.push_back(std::move(line));
  }
  // Counts, for each block, how many of its lines were already visited, so that interleaved blocks
  // still pair each line with its own extent.
  std::vector<size_t> position(blocks, 0);
  for (GcsProblemLine& line : problem.lines) {
    const std::vector<double>& block = extents[line.block];
    double sum = 0;
    for (double extent : block) sum += extent;
    // A line is full when it spans at least 80 % of its block's mean extent. For extents 100, 100
    // and 40 the mean is 80 and the limit 64, so the first two are full and the third is not. The
    // only line of a block is always full.
    line.full = block[position[line.block]++] >= sum * 0.8 / static_cast<double>(block.size());
  }

  for (const cv::FileNode entry : node["boundary"]) {
    const int side = static_cast<int>(entry["index"]);
    // Checked before the number indexes the array of four. If a side occurs twice, the later entry
    // replaces the earlier.
    if (side < 0 || side > 3) throw std::runtime_error("Invalid GCS boundary side");
    problem.boundary[side] = readPointList(entry["points"]);
  }
  problem.anchor.points = readPointList(node["anchor"]);

  const cv::FileNode segments = node["segments"];
  std::vector<cv::Point2d> starts, ends, middles;
  for (const cv::FileNode s : segments) {
    const double x1 = static_cast<double>(s[0]), y1 = static_cast<double>(s[1]);
    const double x2 = static_cast<double>(s[2]), y2 = static_cast<double>(s[3]);
    starts.emplace_back(x1, y1);
    ends.emplace_back(x2, y2);
    middles.emplace_back((x1 + x2) / 2, (y1 + y2) / 2);
  }
  // All starts come first, then all ends, then all middles. With n segments, segment i has its
  // points at i, n + i and 2n + i; for n = 2, segment 1 uses 1, 3 and 5.
  problem.segmentCount = static_cast<int>(starts.size());
  std::vector<cv::Point2d>& points = problem.segmentPoints.points;
  points.reserve(3 * starts.size());
  points.insert(points.end(), starts.begin(), starts.end());
  points.insert(points.end(), ends.begin(), ends.end());
  points.insert(points.end(), middles.begin(), middles.end());
  return problem;
}

// Starts and ends are parallel lists: entry i of both makes one segment, so `ends` must be at
// least as long as `starts`.
void writeResidualInput(cv::FileStorage& storage, const GcsSurfaceFit& fit,
                        const std::vector<cv::Point2d>& starts,
                        const std::vector<cv::Point2d>& ends) {
  storage << "lines"
          << "[";
  for (const std::vector<cv::Point2d>& line : fit.lineUv) writePointList(storage, line);
  storage << "]";
  storage << "segments"
          << "[";
  for (size_t i = 0; i < starts.size(); ++i)
    storage << "[" << starts[i].x << starts[i].y << ends[i].x << ends[i].y << "]";
  storage << "]";
}

void writeInverseGridInput(cv::FileStorage& storage, const GcsPose& pose, const GcsSurfaceFit& fit,
                           const std::vector<cv::Point2d>& uv) {
  std::vector<double> theta;
  // Reads the matrix element by element as doubles, so a row and a column give the same flat list;
  // an empty theta is written as an empty list.
  if (!pose.theta.empty()) theta.assign(pose.theta.begin<double>(), pose.theta.end<double>());
  storage << "theta" << theta;
  storage << "cx" << pose.cx << "cy" << pose.cy << "scale" << pose.scale;
  storage << "clamp" << std::vector<double>{fit.clampLow, fit.clampHigh};
  storage << "uv";
  writePointList(storage, uv);
}

}  // namespace quendal::bookscan::native_gcs
