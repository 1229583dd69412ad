#pragma once

// Limits how fast a column of values may change between fixed anchor values, so that a
// correction joins the rows it must leave alone without folding or tearing the page between them.

#include <vector>

namespace quendal::bookscan {

// values change in place; anchors: one flag per value, the first value always counts as
// anchored and the last must be. Between consecutive anchors every step is clamped into
// [minStep, maxStep], forward then backward. False when two anchors lie further apart than the
// steps allow (values up to there are limited already) or the last value is not anchored.
bool boundStepsBetweenAnchors(std::vector<double>& values, const std::vector<bool>& anchors,
                              double minStep, double maxStep);

}  // namespace quendal::bookscan
