#include "math/spfit/SampleForceBatch.h"

#include <algorithm>

namespace spfit {

namespace {

// Two doubles, read and written in place of the batch's own: an SSE2 register, each lane
// rounded as a scalar operation would round it. The batch's four lanes are two of them.
typedef double SampleForcePair __attribute__((vector_size(16), may_alias));

// QuadraticEnergy::translateArguments on every lane, in its order of operations.
void translateSampleForceLanes(size_t n, const double* av, double* bv, double* c,
                               const double* vv) {
  static_assert(SampleForceBatch::kLanes == 4, "two pairs of lanes");
  const SampleForcePair* a = reinterpret_cast<const SampleForcePair*>(av);
  const SampleForcePair* v = reinterpret_cast<const SampleForcePair*>(vv);
  SampleForcePair* b = reinterpret_cast<SampleForcePair*>(bv);
  SampleForcePair* cp = reinterpret_cast<SampleForcePair*>(c);
  SampleForcePair sum0 = cp[0];
  SampleForcePair sum1 = cp[1];
  for (size_t i = 0; i < n; ++i) {
    sum0 += b[2 * i] * v[2 * i];
    sum1 += b[2 * i + 1] * v[2 * i + 1];
  }
  for (size_t j = 0; j < n; ++j) {
    const SampleForcePair vj0 = v[2 * j];
    const SampleForcePair vj1 = v[2 * j + 1];
    SampleForcePair bj0 = b[2 * j];
    SampleForcePair bj1 = b[2 * j + 1];
    for (size_t k = 0; k < n; ++k) {
      const SampleForcePair ajk0 = a[2 * (j + k * n)];
      const SampleForcePair ajk1 = a[2 * (j + k * n) + 1];
      if (k == j) {
        bj0 += ajk0 * vj0;
        bj1 += ajk1 * vj1;
        bj0 += ajk0 * vj0;
        bj1 += ajk1 * vj1;
        sum0 += ajk0 * vj0 * vj0;
        sum1 += ajk1 * vj1 * vj1;
        continue;
      }
      const SampleForcePair vk0 = v[2 * k];
      const SampleForcePair vk1 = v[2 * k + 1];
      bj0 += ajk0 * vk0;
      bj1 += ajk1 * vk1;
      b[2 * k] += ajk0 * vj0;
      b[2 * k + 1] += ajk1 * vj1;
      sum0 += ajk0 * vj0 * vk0;
      sum1 += ajk1 * vj1 * vk1;
    }
    b[2 * j] = bj0;
    b[2 * j + 1] = bj1;
  }
  cp[0] = sum0;
  cp[1] = sum1;
}

}  // namespace

SampleForceBatch::SampleForceBatch(const FittableSpline& spline, QuadraticEnergy& total)
    : m_spline(&spline), m_total(&total) {}

void SampleForceBatch::add(const DistanceQuadratic& term, const SampleWeights& weights) {
  const size_t g = size_t(weights.count);
  if (m_count == kLanes || (m_count > 0 && !sameControlPoints(weights))) {
    flush();
  }
  if (m_count == 0) {
    m_vars = 2 * g;
    std::fill_n(m_a, m_vars * m_vars * kLanes, 0.0);
    std::fill_n(m_b, m_vars * kLanes, 0.0);
    std::fill_n(m_v, m_vars * kLanes, 0.0);
    std::fill_n(m_c, kLanes, 0.0);
  }
  const size_t s = m_count++;
  const size_t n = m_vars;
  // The local energy as a fresh zero energy gains it, so that zeros keep their signs.
  for (size_t j = 0; j < g; ++j) {
    const double wj = weights.weights[j].weight;
    for (size_t l = 0; l < g; ++l) {
      const double wl = weights.weights[l].weight;
      for (size_t a = 0; a < 2; ++a) {
        for (size_t b = 0; b < 2; ++b) {
          m_a[((2 * j + a) + (2 * l + b) * n) * kLanes + s] = 0.0 + term.A[a + 2 * b] * wj * wl;
        }
      }
    }
    m_b[2 * j * kLanes + s] = 0.0 + term.B[0] * wj;
    m_b[(2 * j + 1) * kLanes + s] = 0.0 + term.B[1] * wj;
    const int k = weights.weights[j].index;
    const QPointF pos = m_spline->controlPointPosition(k);
    m_v[2 * j * kLanes + s] = pos.x();
    m_v[(2 * j + 1) * kLanes + s] = pos.y();
    m_indices[2 * j] = 2 * k;
    m_indices[2 * j + 1] = 2 * k + 1;
  }
  m_c[s] = term.C;
}

bool SampleForceBatch::sameControlPoints(const SampleWeights& weights) const {
  if (2 * size_t(weights.count) != m_vars) {
    return false;
  }
  for (size_t j = 0; j < size_t(weights.count); ++j) {
    if (m_indices[2 * j] != 2 * weights.weights[j].index) {
      return false;
    }
  }
  return true;
}

void SampleForceBatch::flush() {
  if (m_count == 0) {
    return;
  }
  const size_t n = m_vars;
  translateSampleForceLanes(n, m_a, m_b, m_c, m_v);
  const size_t rows = m_total->A.rows();
  double* total = m_total->A.data();
  double* totalB = m_total->b.data();
  // Each element of the sum receives one term per sample, in sample order; the batch's samples
  // share their control points.
  auto addLanes = [this](double& element, const double* lanes) {
    double sum = element;
    for (size_t s = 0; s < m_count; ++s) {
      sum += lanes[s];
    }
    element = sum;
  };
  for (size_t b = 0; b < n; ++b) {
    double* column = total + size_t(m_indices[b]) * rows;
    for (size_t a = 0; a < n; ++a) {
      addLanes(column[size_t(m_indices[a])], m_a + (a + b * n) * kLanes);
    }
  }
  for (size_t a = 0; a < n; ++a) {
    addLanes(totalB[size_t(m_indices[a])], m_b + a * kLanes);
  }
  addLanes(m_total->c, m_c);
  m_count = 0;
}

}  // namespace spfit
