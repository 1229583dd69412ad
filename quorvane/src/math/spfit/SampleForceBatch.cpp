/*
 * Spreads the distance terms of curve samples over their control points' coordinates, translates
 * them to the current positions and sums them into the total. add() gathers up to four samples on
 * the same control points; a fifth, or one on other points, first triggers flush(). There the two
 * lane templates build and translate the local energies in SIMD registers, AVX2 where the CPU has
 * it and SSE2 otherwise, and each element of the total then takes the samples' values one by one.
 * The order of the additions is part of the result, since a different one could round differently.
 */
#include "math/spfit/SampleForceBatch.h"

#include <algorithm>

namespace spfit {

namespace {

// Lanes read and written in place of the batch's own, each rounded as a scalar operation
// would round it: two in an SSE2 register, or all four in an AVX2 one. AVX2 without FMA, so
// that no product and sum are fused.
typedef double SampleForcePair __attribute__((vector_size(16), may_alias));
typedef double SampleForceQuad __attribute__((vector_size(32), may_alias));

// Every lane's local energy over its control points as a fresh zero energy gains it, so that
// zeros keep their signs: (i, j) of the term's matrix times the weights of both points.
template <typename V>
__attribute__((always_inline)) inline void buildSampleForceLanes(
    size_t n, const double* termAv, const double* termBv, const double* weightsv,
    const double* positions, double* av, double* bv, double* vv) {
  // Vectors needed for one value's four lanes: 2 with SSE2, 1 with AVX2. Part h of value i is
  // therefore vector kParts * i + h in the arrays below.
  constexpr size_t kParts = SampleForceBatch::kLanes * sizeof(double) / sizeof(V);
  // The casts need arrays aligned to the vector size, which alignas(32) on the members provides.
  // `positions` has no such alignment and is read as plain doubles.
  const V* termA = reinterpret_cast<const V*>(termAv);
  const V* termB = reinterpret_cast<const V*>(termBv);
  const V* w = reinterpret_cast<const V*>(weightsv);
  V* a = reinterpret_cast<V*>(av);
  V* b = reinterpret_cast<V*>(bv);
  V* v = reinterpret_cast<V*>(vv);
  const V zero = {};
  const size_t g = n / 2;
  for (size_t j = 0; j < g; ++j) {
    for (size_t h = 0; h < kParts; ++h) {
      const V wj = w[kParts * j + h];
      for (size_t l = 0; l < g; ++l) {
        const V wl = w[kParts * l + h];
        for (size_t ra = 0; ra < 2; ++ra) {
          for (size_t cb = 0; cb < 2; ++cb) {
            // Column-major element (2j + ra, 2l + cb). With n = 8, j = 1, ra = 1, l = 2 and cb = 0
            // that is row 3, column 4, element 35, held in SSE2 vectors 70 and 71. Adding zero
            // turns a -0.0 product into 0.0.
            a[kParts * ((2 * j + ra) + (2 * l + cb) * n) + h] =
                zero + termA[kParts * (ra + 2 * cb) + h] * wj * wl;
          }
        }
      }
      b[kParts * (2 * j) + h] = zero + termB[h] * wj;
      b[kParts * (2 * j + 1) + h] = zero + termB[kParts + h] * wj;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    V position;
    for (size_t lane = 0; lane < sizeof(V) / sizeof(double); ++lane) {
      position[lane] = positions[i];
    }
    for (size_t h = 0; h < kParts; ++h) {
      v[kParts * i + h] = position;
    }
  }
}

// QuadraticEnergy::translateArguments on every lane, in its order of operations.
template <typename V>
__attribute__((always_inline)) inline void translateSampleForceLanes(size_t n, const double* av,
                                                                     double* bv, double* c,
                                                                     const double* vv) {
  constexpr size_t kParts = SampleForceBatch::kLanes * sizeof(double) / sizeof(V);
  const V* a = reinterpret_cast<const V*>(av);
  const V* v = reinterpret_cast<const V*>(vv);
  V* b = reinterpret_cast<V*>(bv);
  V* cv = reinterpret_cast<V*>(c);
  V sum[kParts];
  for (size_t h = 0; h < kParts; ++h) {
    sum[h] = cv[h];
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t h = 0; h < kParts; ++h) {
      sum[h] += b[kParts * i + h] * v[kParts * i + h];
    }
  }
  for (size_t j = 0; j < n; ++j) {
    V vj[kParts];
    V bj[kParts];
    for (size_t h = 0; h < kParts; ++h) {
      vj[h] = v[kParts * j + h];
      bj[h] = b[kParts * j + h];
    }
    for (size_t k = 0; k < n; ++k) {
      for (size_t h = 0; h < kParts; ++h) {
        const V ajk = a[kParts * (j + k * n) + h];
        // The diagonal feeds b[j] twice. For one variable with a = 3, b = 2, c = 1 and v = 2, b
        // becomes 2 + 6 + 6 = 14 and c becomes 1 + 4 + 12 = 17, which is 3(x + 2)^2 + 2(x + 2) + 1
        // expanded.
        if (k == j) {
          bj[h] += ajk * vj[h];
          bj[h] += ajk * vj[h];
          sum[h] += ajk * vj[h] * vj[h];
          continue;
        }
        const V vk = v[kParts * k + h];
        bj[h] += ajk * vk;
        // Goes straight to memory, while b[j] stays in bj until the inner loop ends. A later j
        // loads what earlier ones added here, so the outer loop must keep its order.
        b[kParts * k + h] += ajk * vj[h];
        sum[h] += ajk * vj[h] * vk;
      }
    }
    for (size_t h = 0; h < kParts; ++h) {
      b[kParts * j + h] = bj[h];
    }
  }
  for (size_t h = 0; h < kParts; ++h) {
    cv[h] = sum[h];
  }
}

struct SampleForceArrays {
  size_t n;
  const double* termA;
  const double* termB;
  const double* weights;
  const double* positions;
  double* a;
  double* b;
  double* c;
  double* v;
};

void translateSampleForcesPlain(const SampleForceArrays& f) {
  buildSampleForceLanes<SampleForcePair>(f.n, f.termA, f.termB, f.weights, f.positions, f.a, f.b,
                                         f.v);
  translateSampleForceLanes<SampleForcePair>(f.n, f.a, f.b, f.c, f.v);
}

// The templates are always inlined, so their AVX2 instructions end up in this function alone. It
// may run only after the CPU check in flush().
__attribute__((target("avx2"))) void translateSampleForcesAvx2(const SampleForceArrays& f) {
  buildSampleForceLanes<SampleForceQuad>(f.n, f.termA, f.termB, f.weights, f.positions, f.a, f.b,
                                         f.v);
  translateSampleForceLanes<SampleForceQuad>(f.n, f.a, f.b, f.c, f.v);
}

}  // namespace

// Keeps pointers, so the spline and the total must outlive the batch. No destructor flushes:
// samples still held when the batch goes away never reach the total.
SampleForceBatch::SampleForceBatch(const FittableSpline& spline, QuadraticEnergy& total)
    : m_spline(&spline), m_total(&total) {}

// Positions are read for the first sample of a batch only, so the control points must not move
// between that call and the flush. A sample may have at most 4 weights, as the arrays hold 8
// variables.
void SampleForceBatch::add(const DistanceQuadratic& term, const SampleWeights& weights) {
  // Must precede the set-up below: the flush brings m_count back to 0, which makes this sample
  // record its own control points.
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

// Compares the points rank by rank, so the same points in another order count as different. The x
// variable is enough, y being the next one.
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
  const SampleForceArrays arrays{n, m_termA, m_termB, m_weights, m_positions, m_a, m_b, m_c, m_v};
  // The CPU is asked once, at the first flush that holds samples.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    translateSampleForcesAvx2(arrays);
  } else {
    translateSampleForcesPlain(arrays);
  }
  const size_t rows = m_total->A.rows();
  double* total = m_total->A.data();
  double* totalB = m_total->b.data();
  // Each element of the sum receives one term per sample, in sample order; the batch's samples
  // share their control points.
  const size_t count = m_count;
  auto addLanes = [count](double& element, const double* lanes) {
    double sum = element;
    // Both branches add in the same order, the first without a loop. Adding up the lanes
    // beforehand and adding their sum once could round differently.
    if (count == kLanes) {
      sum += lanes[0];
      sum += lanes[1];
      sum += lanes[2];
      sum += lanes[3];
    } else {
      for (size_t s = 0; s < count; ++s) {
        sum += lanes[s];
      }
    }
    element = sum;
  };
  for (size_t b = 0; b < n; ++b) {
    // m_indices leads from local variables to those of the total: if the batch's first control
    // point is number 5, local columns 0 and 1 go to columns 10 and 11.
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
