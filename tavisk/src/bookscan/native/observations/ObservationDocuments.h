#pragma once

// The two documents written from full-page text observations: "observations.json", a report of
// everything observed, and the surface input of the text-surface solver, which refuses pages
// whose text does not suit that solver. Both append keys to an open JSON file storage.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/native/observations/NativeObservations.h"

namespace quendal::bookscan::native_observation {

void writeObservations(const TextObservations& observations, cv::FileStorage& document);

// `side` 1 for the first page of the spread, 2 for the second. std::runtime_error "too little
// reliable body text" or "mixed table/multiple-field layout requires a separate geometry model"
// before anything is written.
void writeSurfaceInput(const TextObservations& observations, int side, cv::FileStorage& document);

// The first keys of every row object: "row" (= index) .. "numeric".
void writeRowHeader(cv::FileStorage& document, const ObservedTextRow& row, int index);
// [x, y, width, height].
void writeBox(cv::FileStorage& document, const cv::Rect& box);

}  // namespace quendal::bookscan::native_observation
