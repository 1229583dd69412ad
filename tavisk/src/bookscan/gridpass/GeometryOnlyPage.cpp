/*
 * Flattens a page from its physical edges alone, without a model grid. It builds the surface,
 * composes the lattice, checks how much source ink would be lost, and only then picks an output
 * size and samples. Each refusal is thrown inside one try block, whose handler turns it into a
 * status text and drops the images.
 */
#include "bookscan/gridpass/GeometryOnlyPage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSampling.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

// Exclusive bound: 32766 is the longest side that passes.
constexpr int kGeometryOnlySideLimit = 32767;

// Shrinks the page to both limits with one scale, which keeps its proportions, and never enlarges
// it. For 3000 x 4000 and 3000000 pixels the scale is sqrt(0.25) = 0.5, giving 1500 x 2000; a
// maxSide of 1000 lowers it to 0.25, giving 750 x 1000.
cv::Size geometryOnlyOutputSize(const PageGeometry& geometry, int64_t pixelLimit, int maxSide) {
  const double w = geometry.outputWidth, h = geometry.outputHeight;
  if (w < 2 || h < 2 || pixelLimit < 4)
    throw std::runtime_error("Invalid surface output dimensions");
  double scale = std::min(1.0, std::sqrt(static_cast<double>(pixelLimit) / (w * h)));
  if (maxSide > 0) scale = std::min(scale, maxSide / std::max(w, h));
  const double width = std::max(2.0, std::floor(w * scale));
  const double height = std::max(2.0, std::floor(h * scale));
  if (width >= kGeometryOnlySideLimit || height >= kGeometryOnlySideLimit)
    throw std::runtime_error("Surface output exceeds resource bounds");
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

UVDocResult geometryOnlyPage(const cv::Mat& source, const PageGeometry& geometry,
                             int64_t pixelLimit, int maxSide) {
  UVDocResult result;
  const auto start = std::chrono::steady_clock::now();
  try {
    const BookPageSurface surface = buildPageSurface(source, geometry);
    const cv::Matx33d identity = cv::Matx33d::eye();
    // The empty matrix stands where a model grid would go. With the identity and the source size
    // as frame, the lattice refers directly to the photo, and the sampling below must be given the
    // same pair.
    const BoundarySurfaceMap boundary =
        composeBoundarySurface(cv::Mat(), identity, source.size(), surface, false);
    result.grid = boundary.map;
    result.boundaryConstrained = true;
    result.minJacobian = boundary.areaRatio;
    result.message = boundary.note;
    result.priorWeight = 0;

    result.sourceContentLossFraction = sourceInkLossFraction(source, geometry, surface);
    if (result.sourceContentLossFraction > kSourceInkLossLimit) {
      // Set before the throw because the handler only records the text; the flag survives in the
      // returned result.
      result.contentRisk = true;
      throw std::runtime_error(
          "Physical edge fit excludes credible source ink; original retained for review");
    }
    // Covers surface, lattice and ink check but not sampling; a page refused earlier gets no time
    // here.
    result.geometryMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    const cv::Size output = geometryOnlyOutputSize(geometry, pixelLimit, maxSide);
    samplePageImage(source, surface, result.grid, identity, source.size(), output, result, false);
    if (result.invalidFraction > 0.01) {
      result.contentRisk = true;
      throw std::runtime_error(
          "Physical surface has insufficient source sampling support; original retained");
    }
    result.success = true;
    result.status = "Boundary-constrained geometry-only output; UVDoc unavailable";
  } catch (const std::exception& error) {
    // A stop is reported like any failure here; the run control keeps it in force.
    result.status = error.what();
    // Sampling may already have filled these when the support test fails, so a failed result would
    // otherwise carry a picture.
    result.image.release();
    result.coverage.release();
  }
  return result;
}

}  // namespace quendal::bookscan
