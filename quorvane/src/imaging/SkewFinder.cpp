/*
 * Finds the shear angle that makes the row counts of a page change most sharply and reports its
 * negative as the skew. findSkew makes a coarse and a fine reduced copy, scans whole degrees on
 * the coarse one, then narrows half a degree to either side of the best on the fine one.
 * scoreAngle rates each trial, writing into a scratch image that must have the size of the copy
 * being sheared. Confidence compares the winning score with the mean of the scan.
 */
#include "imaging/SkewFinder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "imaging/BitOps.h"
#include "imaging/ReduceThreshold.h"
#include "imaging/Shear.h"

namespace imageproc {

void SkewFinder::setCoarseReduction(int reduction) {
  if (reduction < 0) {
    throw std::invalid_argument("SkewFinder: coarse reduction is invalid");
  }
  m_coarseReduction = reduction;
}

void SkewFinder::setFineReduction(int reduction) {
  if (reduction < 0) {
    throw std::invalid_argument("SkewFinder: fine reduction is invalid");
  }
  m_fineReduction = reduction;
}

void SkewFinder::setResolutionRatio(double ratio) {
  if (ratio <= 0.0) {
    throw std::invalid_argument("SkewFinder: resolution ratio is invalid");
  }
  m_resolutionRatio = ratio;
}

double SkewFinder::scoreAngle(const BinaryImage& reduced, BinaryImage& skewed, double angle) const {
  // The ratio converts a horizontal pixel step into vertical pixels: at 1 degree and ratio 1 the
  // shift grows by one pixel about every 57 columns, at ratio 2 every 115.
  const double shear = std::tan(angle * M_PI / 180.0) / m_resolutionRatio;
  // Shearing about the middle column keeps the shifts at the two sides equal and opposite, so the
  // least text is pushed out.
  shearVertical(reduced, skewed, shear, 0.5 * skewed.width(), WHITE);
  const int wpl = skewed.wordsPerLine();
  // Bits past the image's width must not count: at width 70 the mask keeps the 6 pixels of the
  // last word.
  const uint32_t lastMask = maskUpToBit((skewed.width() - 1) & 31);
  const uint32_t* line = skewed.data();
  double score = 0.0;
  int previous = 0;
  for (int y = 0; y < skewed.height(); ++y, line += wpl) {
    int count = 0;
    for (int i = 0; i < wpl - 1; ++i) {
      count += countBits(line[i]);
    }
    count += countBits(line[wpl - 1] & lastMask);
    if (y > 0) {
      const double difference = count - previous;
      // Squaring favours abrupt edges: row counts 0, 10, 0 score 200, while the same ink smeared
      // to 0, 5, 5, 0 scores 50.
      score += difference * difference;
    }
    previous = count;
  }
  return score;
}

namespace {

// Reduction i halves with threshold 1 first, then 2.
void reduce(ReduceThreshold& reduction, int from, int to) {
  // Starting at `from` lets a later call carry on an earlier one with the thresholds a single run
  // would use.
  for (int i = from; i < to; ++i) {
    reduction.reduce(i == 0 ? 1 : 2);
  }
}

}  // namespace

Skew SkewFinder::findSkew(const BinaryImage& image) const {
  if (image.isNull()) {
    throw std::invalid_argument("SkewFinder: null image was provided");
  }
  // The halvings common to both copies are done once; with the defaults 2 and 1, fine branches off
  // after the first and coarse is halved once more.
  const int shared = std::min(m_coarseReduction, m_fineReduction);
  ReduceThreshold coarse(image);
  reduce(coarse, 0, shared);
  ReduceThreshold fine(coarse.image());
  reduce(coarse, shared, m_coarseReduction);

  BinaryImage skewed(coarse.image().size());
  double bestAngle = -m_maxAngle;
  double bestScore = 0.0;
  double sum = 0.0;
  int count = 0;
  for (double angle = -m_maxAngle; angle <= m_maxAngle; angle += 1.0) {
    const double score = scoreAngle(coarse.image(), skewed, angle);
    sum += score;
    ++count;
    // The strict comparison keeps the first of equal angles; on a blank page every score is 0 and
    // the angle stays at -m_maxAngle.
    if (score > bestScore) {
      bestScore = score;
      bestAngle = angle;
    }
  }

  if (m_accuracy >= 1.0) {
    const double confidence = count < 2 ? -1.0 : bestScore * count / sum - 1.0;
    return Skew(-bestAngle, confidence);
  }

  reduce(fine, shared, m_fineReduction);
  // The scratch image fits again only when both copies were halved equally often.
  if (m_coarseReduction != m_fineReduction) {
    skewed = BinaryImage(fine.image().size());
  }
  double hi = bestAngle + 0.5;
  double lo = bestAngle - 0.5;
  double hiScore = scoreAngle(fine.image(), skewed, hi);
  double loScore = scoreAngle(fine.image(), skewed, lo);
  const double firstHiScore = hiScore;
  const double firstLoScore = loScore;
  // The end with the lower score moves to the middle, so a step normally costs one new score. At
  // accuracy 0.1 the width goes 1, 0.5, 0.25, 0.125, 0.0625 and the loop stops.
  while (hi - lo > m_accuracy) {
    const double middle = (lo + hi) * 0.5;
    if (hiScore > loScore) {
      lo = middle;
      loScore = scoreAngle(fine.image(), skewed, lo);
    } else if (loScore > hiScore) {
      hi = middle;
      hiScore = scoreAngle(fine.image(), skewed, hi);
    } else {
      // Equal ends: when the middle is better the peak lies between them (a level, evenly
      // laid out page scores alike at +-0.5), so the search goes on from the middle;
      // otherwise it ends here.
      const double middleScore = scoreAngle(fine.image(), skewed, middle);
      if (!(middleScore > loScore)) {
        break;
      }
      lo = middle;
      loScore = middleScore;
    }
  }
  const bool hiWins = hiScore > loScore;
  const double fineAngle = hiWins ? hi : lo;
  const double fineScore = hiWins ? hiScore : loScore;

  // A tilt this small is reported as none, with a confidence equal to Skew::goodConfidence
  // whatever the scores were.
  if (std::fabs(fineAngle) < m_minAngle) {
    return Skew(0.0, 2.0);
  }
  double confidence;
  // Pages with hardly any structure end here; for a blank one this also avoids dividing 0 by 0.
  if (fineScore <= 1000.0) {
    confidence = 0.0;
  } else if (count >= 2) {
    // With 15 trials summing to 15000 the mean is 1000, so a fine score of 3000 gives confidence
    // 2.
    confidence = fineScore * count / sum - 1.0;
  } else {
    confidence = fineScore * (count + 2) / (sum + firstHiScore + firstLoScore) - 1.0;
  }
  return Skew(-fineAngle, confidence);
}

}  // namespace imageproc
