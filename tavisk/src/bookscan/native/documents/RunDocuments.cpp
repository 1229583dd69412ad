/*
 * Takes cv::FileStorage documents from memory to strict JSON text, and copies or reads parsed
 * nodes. The document writers share one filtering pass, filterInto, which reports failure as false
 * so that a caller can close its file and throw its own message. releaseAndGetString ends a
 * document, so finishing or writing it must be its last use. The other functions append at a
 * document's current position or read values back with type checks.
 */
#include "bookscan/native/documents/RunDocuments.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quendal::bookscan::native_spread {

namespace {

// The filter's pass; true while the stream is good.
bool filterInto(std::ostream& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  bool inString = false;
  size_t run = 0;  // start of the bytes that pass unchanged
  const auto flush = [&](size_t end) {
    if (end > run) out.write(text.data() + run, static_cast<std::streamsize>(end - run));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The bound on i + 1 lets a lone backslash at the very end pass unchanged.
    if (inString && c == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '\'') {
        // In the text "a\'b" the backslash is at offset 2: the first two bytes are written, run
        // becomes 3, and the final flush writes the quote, the b and the closing mark.
        flush(i);
        run = i + 1;  // the quote stays, its backslash goes
      }
      ++i;  // an escaped byte never ends the string
    } else if (c == '"') {
      inString = !inString;
    } else if (inString && c < 0x20) {
      flush(i);
      const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.write(escaped, 6);
      run = i + 1;
    }
  }
  flush(text.size());
  return static_cast<bool>(out);
}

}  // namespace

void filterJsonText(std::ostream& out, std::string_view text) {
  if (!filterInto(out, text)) throw std::runtime_error("Cannot write experiment JSON");
}

std::string finishJsonText(cv::FileStorage& document) {
  const std::string text = document.releaseAndGetString();
  std::ostringstream out;
  filterJsonText(out, text);
  return std::move(out).str();
}

void writeJsonFile(const std::filesystem::path& path, cv::FileStorage& document) {
  const std::string text = document.releaseAndGetString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const bool written = filterInto(out, text);
  out.close();
  // `written` covers the filter's own writes; the stream's state also covers the flush at closing.
  if (!written || !out) throw std::runtime_error("Cannot write experiment JSON");
}

void writeFinishedJsonFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw std::runtime_error("Cannot write experiment JSON");
}

void writeBookControls(cv::FileStorage& controls, cv::FileStorage& document,
                       const std::filesystem::path& folder, const std::string& name) {
  const std::string text = document.releaseAndGetString();
  // An empty folder skips only the file, and `controls` is opened either way. A failed write
  // throws first and leaves `controls` as it was.
  if (!folder.empty()) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    const bool written = filterInto(out, text);
    out.close();
    if (!written || !out) throw std::runtime_error("Cannot write book controls");
  }
  controls.open(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

void writeText(cv::FileStorage& document, const std::string& key, const std::string& text) {
  cv::write(document, key, text);
}

namespace {

// Recurses depth first: a mapping hands each member's name down, a sequence hands down an empty
// key because its elements have no names. A node of no handled kind throws, possibly after part of
// the tree has been written.
void copyNode(cv::FileStorage& document, const std::string& key, const cv::FileNode& node) {
  if (node.isMap()) {
    document.startWriteStruct(key, cv::FileNode::MAP);
    for (const cv::FileNode member : node) copyNode(document, member.name(), member);
    document.endWriteStruct();
  } else if (node.isSeq()) {
    document.startWriteStruct(key, cv::FileNode::SEQ);
    for (const cv::FileNode element : node) copyNode(document, std::string(), element);
    document.endWriteStruct();
  } else if (node.isInt()) {
    cv::write(document, key, static_cast<int>(node));
  } else if (node.isReal()) {
    cv::write(document, key, static_cast<double>(node));
  } else if (node.isString()) {
    cv::write(document, key, static_cast<std::string>(node));
  } else {
    throw std::runtime_error("Unsupported native page report node");
  }
}

}  // namespace

void copyReportNode(cv::FileStorage& document, const cv::FileNode& node) {
  // After `document << key` the key waits in elname; inside an array nothing waits.
  std::string key;
  if (document.state == cv::FileStorage::VALUE_EXPECTED + cv::FileStorage::INSIDE_MAP) {
    key = document.elname;
    document.elname.clear();
    // The key now travels as an argument, so the state goes back to expecting a name; otherwise
    // the next << after the copy would be taken as a value.
    document.state = cv::FileStorage::NAME_EXPECTED + cv::FileStorage::INSIDE_MAP;
  }
  copyNode(document, key, node);
}

void writePointPairs(cv::FileStorage& document, const std::vector<cv::Point2f>& points) {
  document << "[";
  for (const cv::Point2f& p : points) document << "[" << p.x << p.y << "]";
  document << "]";
}

void writeNumberList(cv::FileStorage& document, const std::string& key,
                     const std::vector<double>& values) {
  document << key << "[";
  for (const double value : values) document << value;
  document << "]";
}

std::vector<double> readNumericArray(const cv::FileNode& node) {
  if (!node.isSeq()) throw std::runtime_error("Expected a numeric array");
  std::vector<double> values;
  values.reserve(node.size());
  for (const cv::FileNode element : node) {
    // Integers and reals are both widened to double. An empty array passes and gives an empty
    // vector, so a caller that needs a certain count checks it afterwards.
    if (!element.isInt() && !element.isReal()) throw std::runtime_error("Expected a numeric value");
    const double value = static_cast<double>(element);
    if (!std::isfinite(value)) throw std::runtime_error("Expected a finite number");
    values.push_back(value);
  }
  return values;
}

}  // namespace quendal::bookscan::native_spread
