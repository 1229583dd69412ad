// The batched sample forces against one sample at a time, as the fitter summed them before:
// the fitted curves are pinned to the bit, so every sum must come out the same.
#include <gtest/gtest.h>

#include <QPointF>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "math/XSpline.h"
#include "math/spfit/DistanceQuadratic.h"
#include "math/spfit/LocalFrame.h"
#include "math/spfit/QuadraticEnergy.h"
#include "math/spfit/SampleForceBatch.h"

namespace {

using spfit::DistanceQuadratic;
using spfit::QuadraticEnergy;
using spfit::SampleWeights;

struct ForceSample {
  DistanceQuadratic term;
  SampleWeights weights;
};

// One sample's local energy translated alone and scattered into the total.
void addForceSampleAlone(const XSpline& spline, const ForceSample& sample, QuadraticEnergy& total) {
  const size_t g = size_t(sample.weights.count);
  QuadraticEnergy local(2 * g);
  std::vector<double> positions(2 * g);
  std::vector<size_t> indices(2 * g);
  for (size_t j = 0; j < g; ++j) {
    const double wj = sample.weights.weights[j].weight;
    for (size_t l = 0; l < g; ++l) {
      const double wl = sample.weights.weights[l].weight;
      for (size_t a = 0; a < 2; ++a) {
        for (size_t b = 0; b < 2; ++b) {
          local.A(2 * j + a, 2 * l + b) += sample.term.A[a + 2 * b] * wj * wl;
        }
      }
    }
    local.b[2 * j] += sample.term.B[0] * wj;
    local.b[2 * j + 1] += sample.term.B[1] * wj;
    const int k = sample.weights.weights[j].index;
    positions[2 * j] = spline.controlPointPosition(k).x();
    positions[2 * j + 1] = spline.controlPointPosition(k).y();
    indices[2 * j] = size_t(2 * k);
    indices[2 * j + 1] = size_t(2 * k + 1);
  }
  local.c = sample.term.C;
  local.translateArguments(positions.data());
  for (size_t b = 0; b < 2 * g; ++b) {
    for (size_t a = 0; a < 2 * g; ++a) {
      total.A(indices[a], indices[b]) += local.A(a, b);
    }
    total.b[indices[b]] += local.b[b];
  }
  total.c += local.c;
}

uint64_t forceBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

void expectSameForce(const QuadraticEnergy& expected, const QuadraticEnergy& actual) {
  const size_t n = expected.numVars();
  ASSERT_EQ(actual.numVars(), n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      EXPECT_EQ(forceBits(actual.A(i, j)), forceBits(expected.A(i, j))) << i << ", " << j;
    }
    EXPECT_EQ(forceBits(actual.b[i]), forceBits(expected.b[i])) << i;
  }
  EXPECT_EQ(forceBits(actual.c), forceBits(expected.c));
}

// A run of samples on the control points first .. first + count - 1, with weights that do not
// add up in any simple way.
void appendForceRun(std::vector<ForceSample>& samples, int first, int count, int length,
                    double seed) {
  for (int s = 0; s < length; ++s) {
    const double t = seed + 0.37 * s;
    const spfit::LocalFrame frame(QPointF(10.0 * t, 3.0 - t), QPointF(1.0, 0.1 * std::sin(t)));
    ForceSample sample{DistanceQuadratic::curvatureWeighted(frame, 0.01 * (s + 1),
                                                            QPointF(10.0 * t + 0.3, 2.5 - t)),
                       {}};
    sample.weights.count = count;
    for (int j = 0; j < count; ++j) {
      sample.weights.weights[j] = {(1.0 + std::cos(t + j)) / (count + 0.1 * s), first + j};
    }
    samples.push_back(sample);
  }
}

// Feeds the samples one at a time into `expected` and through a fresh batch into `actual`.
void addSamplesBothWays(const XSpline& spline, const std::vector<ForceSample>& samples,
                        QuadraticEnergy& expected, QuadraticEnergy& actual) {
  spfit::SampleForceBatch batch(spline, actual);
  for (const ForceSample& sample : samples) {
    addForceSampleAlone(spline, sample, expected);
    batch.add(sample.term, sample.weights);
  }
  batch.flush();
}

TEST(SampleForceBatch, SumsAsOneSampleAtATime) {
  XSpline spline;
  for (int i = 0; i < 6; ++i) {
    spline.appendControlPoint(QPointF(123.456 * i - 7.0, 1000.0 / (i + 3)), 1.0);
  }
  // Runs shorter and longer than a batch, of every size of neighbourhood, a run that changes
  // only its control points, and runs broken by single samples.
  std::vector<ForceSample> samples;
  appendForceRun(samples, 0, 3, 5, 0.1);
  appendForceRun(samples, 0, 4, 9, 1.3);
  appendForceRun(samples, 1, 4, 4, 2.9);
  appendForceRun(samples, 2, 4, 1, 3.3);
  appendForceRun(samples, 2, 3, 7, 4.4);
  appendForceRun(samples, 5, 1, 2, 5.1);
  appendForceRun(samples, 3, 2, 6, 6.7);
  appendForceRun(samples, 1, 3, 1, 7.2);
  // Signed zeros and a tiny weight.
  samples.push_back({DistanceQuadratic(QPointF(-0.0, 5.0), QPointF(1, 0), QPointF(0, 1), 0.0, -0.0),
                     {{{-0.0, 2}, {1e-300, 3}}, 2}});
  samples.push_back(samples.back());

  QuadraticEnergy expected(12);
  QuadraticEnergy actual(12);
  spfit::SampleForceBatch batch(spline, actual);
  for (const ForceSample& sample : samples) {
    addForceSampleAlone(spline, sample, expected);
    batch.add(sample.term, sample.weights);
  }
  batch.flush();
  expectSameForce(expected, actual);

  // Flushing again adds nothing; a fresh batch goes on from the sum.
  batch.flush();
  expectSameForce(expected, actual);
  addSamplesBothWays(spline, {samples.begin(), samples.begin() + 3}, expected, actual);
  expectSameForce(expected, actual);
}

TEST(SampleForceBatch, InfiniteTermsStayInTheirSamples) {
  XSpline spline;
  for (int i = 0; i < 4; ++i) {
    spline.appendControlPoint(QPointF(i, 0.5 * i), 1.0);
  }
  std::vector<ForceSample> samples;
  appendForceRun(samples, 0, 4, 3, 0.5);
  samples[1].term.C = std::numeric_limits<double>::infinity();
  QuadraticEnergy expected(8);
  QuadraticEnergy actual(8);
  addSamplesBothWays(spline, samples, expected, actual);
  expectSameForce(expected, actual);
  EXPECT_TRUE(std::isinf(actual.c));
  EXPECT_FALSE(std::isnan(actual.A(0, 0)));
}

}  // namespace
