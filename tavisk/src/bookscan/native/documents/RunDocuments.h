#pragma once

// The JSON documents of a spread run. Every document is built key by key in an in-memory
// cv::FileStorage (JSON) and leaves it through `filterJsonText`, which turns OpenCV's text into
// strict JSON: OpenCV writes a single quote as \' and passes control bytes other than \b, \t,
// \n, \f and \r unescaped.

#include <filesystem>
#include <opencv2/core.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::bookscan::native_spread {

// Writes `text` re-escaped: \' becomes ', control bytes inside strings become \u00xx.
// std::runtime_error "Cannot write experiment JSON" when the stream fails.
void filterJsonText(std::ostream& out, std::string_view text);

// Closes the document and returns its filtered text.
std::string finishJsonText(cv::FileStorage& document);

// Closes the document and writes its filtered text to `path`.
void writeJsonFile(const std::filesystem::path& path, cv::FileStorage& document);

// Writes an already finished document text to `path` as it is ("Cannot write experiment JSON"
// on failure).
void writeFinishedJsonFile(const std::filesystem::path& path, std::string_view text);

// Closes the document, writes its filtered text to folder/name when `folder` is not empty
// ("Cannot write book controls" on failure), and opens `controls` for reading on the same
// document. OpenCV's reader cannot parse \u escapes, so it reads the writer's own text; the
// values are the same.
void writeBookControls(cv::FileStorage& controls, cv::FileStorage& document,
                       const std::filesystem::path& folder, const std::string& name);

// Writes a parsed node and everything under it at the document's current position (after a
// key inside a mapping, or as the next element of an array).
void copyReportNode(cv::FileStorage& document, const cv::FileNode& node);

// A text value under `key` (empty inside an array). OpenCV's operator<< would read a text that
// begins with a bracket or a brace as the start or end of a structure.
void writeText(cv::FileStorage& document, const std::string& key, const std::string& text);

// A point list value: [[x, y], ...].
void writePointPairs(cv::FileStorage& document, const std::vector<cv::Point2f>& points);

// A list of numbers under `key`: [v, ...].
void writeNumberList(cv::FileStorage& document, const std::string& key,
                     const std::vector<double>& values);

// The finite numbers of a parsed array.
std::vector<double> readNumericArray(const cv::FileNode& node);

}  // namespace quendal::bookscan::native_spread
