#pragma once

// Low-order polynomial fits of text rows and the two row measures built on them: "curve", the
// bend left after every straight trend is removed, and "level", which grows with tilt and bend.
// Polynomials are in t = 2 x / W - 1 and held as a CV_64F column, lowest power first; an empty
// Mat is no fit and evaluates as zero.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

// Least squares minimising sum w^2 (c(t) - y)^2; empty weights weigh every sample 1. Empty
// when the solve fails.
cv::Mat fitWeightedPolynomial(const std::vector<double>& t, const cv::Mat& y, int degree,
                              const std::vector<double>& weights);

cv::Mat fitRowPolynomial(const TextRow& row, double width, int degree);

// Five passes of Huber reweighting, so that a stray sample does not bend the fit.
cv::Mat fitRowPolynomialRobust(const TextRow& row, double width, int degree);

double evaluatePolynomial(const cv::Mat& coefficients, double t, int column = 0);

// The row's cubic less the straight line through its fitted values: four coefficients.
cv::Mat rowCurvePolynomial(const TextRow& row, double width);

double rowCurveRms(const TextRow& row, double width);

double rowLevelSpread(const TextRow& row, double width);

}  // namespace quendal::bookscan
