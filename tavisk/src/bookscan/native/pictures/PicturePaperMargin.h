#pragma once

// The tone support of a page with pictures: the selected picture mask without the strips of
// bare paper that picture detection often takes in above, below or beside a large picture, so
// that the tone page keeps the pictures' grey values but not the paper's shading and edge noise.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// bgr CV_8UC3; coverage and selected CV_8U of its size (an assertion error otherwise). Returns a
// copy of selected with the paper bands along the top and bottom of every large picture cleared,
// and with bothAxes those along its left and right too.
cv::Mat pictureToneSupport(const cv::Mat& bgr, const cv::Mat& coverage, const cv::Mat& selected,
                           bool bothAxes);

// The top and bottom bands of the components of selected at least 30 % of the page wide and 80
// rows high whose grey matches the paper just outside them within tolerance are cleared in out;
// a band reaches at most depthFraction of its component's height inward. All images CV_8UC1 of
// one size.
void trimPaperToneBands(const cv::Mat& gray, const cv::Mat& coverage, const cv::Mat& selected,
                        double depthFraction, int tolerance, cv::Mat& out);

}  // namespace quendal::bookscan::native_spread
