#pragma once

// The rendered book spread photos with their known geometry (tools/make_book_spreads.py).

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan::testing {

struct SpreadTruth {
  cv::Mat photo;
  std::array<std::array<cv::Point2f, 4>, 2> quads;   // left page first, corners clockwise
  std::array<std::vector<cv::Point2f>, 2> outlines;  // paper boundaries, clockwise from corner 0
  std::vector<cv::Point2f> spine;                    // top end to bottom end
  int quarterTurns = 0;
  std::array<std::vector<std::vector<cv::Point2f>>, 2> textRows;  // row centre lines
  std::array<std::vector<std::string>, 2> text;                   // one string per row
  std::array<std::filesystem::path, 2> flatPages;  // the pages lying flat, when rendered
  double creaseHalfWidth = 0;                      // the dark core's half width
  bool cover = false;                              // a cover shows around the pages
  std::string table;                               // "wood", "cloth" or "painted"
  std::string scene;                               // of a camera scene: what is special in it
  // A dark object across the pages' bottom edges: its corners, the upper edge first (from the
  // left), empty when none was drawn.
  std::vector<cv::Point2f> darkObject;
  // Where the flat page lies in the photo: CV_32FC2, node (row i, column j) holds the photo
  // position of the flat page's point (j / (columns - 1), i / (rows - 1)) of its width and height.
  std::array<cv::Mat, 2> trueGrids;
};

inline std::vector<cv::Point2f> jsonPoints(const nlohmann::json& points) {
  std::vector<cv::Point2f> result;
  for (const auto& p : points) result.emplace_back(p[0].get<float>(), p[1].get<float>());
  return result;
}

inline SpreadTruth loadSpread(const std::filesystem::path& folder, int index) {
  char stem[32];
  std::snprintf(stem, sizeof stem, "spread_%02d", index);
  SpreadTruth truth;
  truth.photo = cv::imread((folder / (std::string(stem) + ".jpg")).string(), cv::IMREAD_COLOR);
  std::ifstream file(folder / (std::string(stem) + ".json"));
  const nlohmann::json record = nlohmann::json::parse(file);
  for (int page = 0; page < 2; ++page) {
    const std::vector<cv::Point2f> quad = jsonPoints(record["pages"][page]["quad"]);
    for (int i = 0; i < 4; ++i) truth.quads[page][i] = quad[i];
    const nlohmann::json& pageRecord = record["pages"][page];
    truth.outlines[page] = jsonPoints(pageRecord["outline"]);
    for (const auto& row : pageRecord["text_rows"]) truth.textRows[page].push_back(jsonPoints(row));
    if (pageRecord.contains("text"))
      truth.text[page] = pageRecord["text"].get<std::vector<std::string>>();
    if (pageRecord.contains("true_grid")) {
      const nlohmann::json& grid = pageRecord["true_grid"];
      cv::Mat& nodes = truth.trueGrids[page];
      nodes.create(static_cast<int>(grid.size()), static_cast<int>(grid[0].size()), CV_32FC2);
      for (int i = 0; i < nodes.rows; ++i)
        for (int j = 0; j < nodes.cols; ++j)
          nodes.at<cv::Vec2f>(i, j) = {grid[i][j][0].get<float>(), grid[i][j][1].get<float>()};
    }
    if (pageRecord.contains("flat_image"))
      truth.flatPages[page] = folder / pageRecord["flat_image"].get<std::string>();
  }
  truth.creaseHalfWidth = record["gutter"].value("crease_half_width", 0.0);
  truth.spine = jsonPoints(record["spine"]);
  truth.quarterTurns = record["quarter_turns"].get<int>();
  truth.cover = record["cover"].get<bool>();
  truth.table = record.value("table", "");
  truth.scene = record.value("scene", "");
  if (record.contains("dark_object")) truth.darkObject = jsonPoints(record["dark_object"]);
  return truth;
}

// The outline holds 64 points per edge, clockwise from corner 0; each edge ends where the next
// begins.
inline PageGeometry truePageGeometry(const SpreadTruth& truth, int page) {
  const Polyline& outline = truth.outlines[page];
  const int perEdge = 63;
  PageGeometry geometry;
  geometry.outline = outline;
  for (int i = 0; i < 4; ++i) {
    geometry.quad[i] = outline[i * perEdge];
    for (int j = 0; j <= perEdge; ++j)
      geometry.boundaries[i].push_back(outline[(i * perEdge + j) % outline.size()]);
  }
  const auto length = [](const Polyline& edge) {
    double sum = 0;
    for (size_t j = 1; j < edge.size(); ++j) sum += cv::norm(edge[j] - edge[j - 1]);
    return sum;
  };
  geometry.outputWidth = static_cast<int>(
      std::lround((length(geometry.boundaries[0]) + length(geometry.boundaries[2])) / 2));
  geometry.outputHeight = static_cast<int>(
      std::lround((length(geometry.boundaries[1]) + length(geometry.boundaries[3])) / 2));
  return geometry;
}

// A valid two-page detection through the spread's true edges and spine, as a review gives it.
inline DetectionResult trueSpreadDetection(const SpreadTruth& truth) {
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = truth.photo.cols;
  detection.sourceHeight = truth.photo.rows;
  for (int page = 0; page < 2; ++page) detection.pages.push_back(truePageGeometry(truth, page));
  detection.spine = truth.spine;
  return detection;
}

// A page cut out of the photo and turned by quarter turns so that its top edge runs to the
// right: curved, but as readable as its orientation allows. `toCrop` takes photo points into it.
struct UprightCrop {
  cv::Mat image;
  cv::Matx23d toCrop;
};

// The page's bounding box grown by `margin` of its width and height on each side, within the
// photo.
inline UprightCrop uprightPageCrop(const SpreadTruth& truth, int page, double margin = 0) {
  cv::Rect box = cv::boundingRect(truth.outlines[page]);
  const int dx = static_cast<int>(std::lround(box.width * margin));
  const int dy = static_cast<int>(std::lround(box.height * margin));
  box = cv::Rect(box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy) &
        cv::Rect(0, 0, truth.photo.cols, truth.photo.rows);
  const cv::Point2f top = truth.quads[page][1] - truth.quads[page][0];
  UprightCrop crop{truth.photo(box).clone(), cv::Matx23d(1, 0, -box.x, 0, 1, -box.y)};
  const double w = box.width - 1, h = box.height - 1;
  cv::Matx23d turn(1, 0, 0, 0, 1, 0);
  if (top.x < -std::abs(top.y)) {
    cv::rotate(crop.image, crop.image, cv::ROTATE_180);
    turn = cv::Matx23d(-1, 0, w, 0, -1, h);
  } else if (top.y > std::abs(top.x)) {
    cv::rotate(crop.image, crop.image, cv::ROTATE_90_COUNTERCLOCKWISE);
    turn = cv::Matx23d(0, 1, 0, -1, 0, w);
  } else if (top.y < -std::abs(top.x)) {
    cv::rotate(crop.image, crop.image, cv::ROTATE_90_CLOCKWISE);
    turn = cv::Matx23d(0, -1, h, 1, 0, 0);
  }
  const cv::Matx33d shift(crop.toCrop(0, 0), crop.toCrop(0, 1), crop.toCrop(0, 2),
                          crop.toCrop(1, 0), crop.toCrop(1, 1), crop.toCrop(1, 2), 0, 0, 1);
  crop.toCrop = turn * shift;
  return crop;
}

}  // namespace quendal::bookscan::testing
