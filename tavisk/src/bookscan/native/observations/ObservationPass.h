#pragma once

// The second half of both observation passes, in its two steps around the recogniser: the
// crops of the candidate rows, then the rows that read as body text with their glyphs cut out
// along the recogniser's character positions, measured and turned into font points.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/observations/NativeObservations.h"
#include "bookscan/native/observations/TextRecognizer.h"

namespace quendal::bookscan::native_observation {

// Widens the candidates to their column's glyphs (full-page mode) and sets each `crop`; returns
// the crops of the colour reading image in candidate order. SurfaceEvidenceError "No reliable
// text column extent" (full-page mode, no long row) leaves the observations as they were.
std::vector<cv::Mat> cropCandidateRows(TextObservations& observations);

// Keeps the candidates that read as body text, given one recognition per candidate, and
// measures their glyphs; `recognitionSeconds` is only reported.
void keepRecognizedRows(TextObservations& observations,
                        const std::vector<RecognizedTextRow>& recognitions,
                        double recognitionSeconds);

}  // namespace quendal::bookscan::native_observation
