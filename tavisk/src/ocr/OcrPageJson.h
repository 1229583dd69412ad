#pragma once

// The page JSON, schema version 1: compact, members in name order, UTF-8 unescaped.

#include <nlohmann/json.hpp>
#include <string>

#include "ocr/OcrPage.h"

namespace tavisk {

nlohmann::json pointsToJson(const std::array<Point2, 4>& points);
nlohmann::json wordToJson(const OcrWord& word);
// Throws nlohmann::json::exception when a text is not valid UTF-8.
std::string pageToJson(const tavisk_ocr_page& page);

}  // namespace tavisk
