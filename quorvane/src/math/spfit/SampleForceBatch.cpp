#include "math/spfit/SampleForceBatch.h"

#include <algorithm>

namespace spfit {

namespace {

// Two doubles, read and written in place of the batch's own: an SSE2 register, each lane
// rounded as a scalar operation would round it. The batch's four lanes are two of them.
typedef double SampleForcePair __attribute__((vector_size(16), may_alias));

// Every lane's local energy over its control points as a fresh zero energy gains it, so that
// zeros keep their signs: (i, j) of the term's matrix times the weights of both points.
void buildSampleForceLanes(size_t n, const double* termAv, const double* termBv,
                           const double* weightsv, const double* positions, double* av, double* bv,
                           double* vv) {
  const SampleForcePair* termA = reinterpret_cast<const SampleForcePair*>(termAv);
  const SampleForcePair* termB = reinterpret_cast<const SampleForcePair*>(termBv);
  const SampleForcePair* w = reinterpret_cast<const SampleForcePair*>(weightsv);
  SampleForcePair* a = reinterpret_cast<SampleForcePair*>(av);
  SampleForcePair* b = reinterpret_cast<SampleForcePair*>(bv);
  SampleForcePair* v = reinterpret_cast<SampleForcePair*>(vv);
  const SampleForcePair zero = {0.0, 0.0};
  const size_t g = n / 2;
  for (size_t j = 0; j < g; ++j) {
    for (size_t h = 0; h < 2; ++h) {
      const SampleForcePair wj = w[2 * j + h];
      for (size_t l = 0; l < g; ++l) {
        const SampleForcePair wl = w[2 * l + h];
        for (size_t ra = 0; ra < 2; ++ra) {
          for (size_t cb = 0; cb < 2; ++cb) {
            a[2 * ((2 * j + ra) + (2 * l + cb) * n) + h] =
                zero + termA[2 * (ra + 2 * cb) + h] * wj * wl;
          }
        }
      }
      b[2 * (2 * j) + h] = zero + termB[h] * wj;
      b[2 * (2 * j + 1) + h] = zero + termB[2 + h] * wj;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    v[2 * i] = v[2 * i + 1] = SampleForcePair{positions[i], positions[i]};
  }
}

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
  if (m_count == kLanes || (m_count > 0 && !sameControlPoints(weights))) {
    flush();
  }
  const size_t g = size_t(weights.count);
  if (m_count == 0) {
    m_vars = 2 * g;
    for (size_t j = 0; j < g; ++j) {
      const int k = weights.weights[j].index;
      const QPointF pos = m_spline->controlPointPosition(k);
      m_positions[2 * j] = pos.x();
      m_positions[2 * j + 1] = pos.y();
      m_indices[2 * j] = 2 * k;
      m_indices[2 * j + 1] = 2 * k + 1;
    }
  }
  const size_t s = m_count++;
  for (size_t e = 0; e < 4; ++e) {
    m_termA[e * kLanes + s] = term.A[e];
  }
  m_termB[s] = term.B[0];
  m_termB[kLanes + s] = term.B[1];
  m_c[s] = term.C;
  for (size_t j = 0; j < g; ++j) {
    m_weights[j * kLanes + s] = weights.weights[j].weight;
  }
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
  // Lanes past the samples held translate zeros.
  for (size_t s = m_count; s < kLanes; ++s) {
    for (size_t e = 0; e < 4; ++e) {
      m_termA[e * kLanes + s] = 0.0;
    }
    m_termB[s] = m_termB[kLanes + s] = m_c[s] = 0.0;
    for (size_t j = 0; j < n / 2; ++j) {
      m_weights[j * kLanes + s] = 0.0;
    }
  }
  buildSampleForceLanes(n, m_termA, m_termB, m_weights, m_positions, m_a, m_b, m_v);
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
