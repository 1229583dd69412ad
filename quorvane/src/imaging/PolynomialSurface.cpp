/*
 * Fits a grey image with a polynomial in x and y and evaluates it again as an image. The
 * constructors check their arguments and call fit, which lowers the degrees to suit the sample
 * count, sums the normal equations pixel by pixel and solves them. What render uses afterwards is
 * just the coefficients and the lowered degrees. Both sides share the 0 to 1 positions from
 * powersAt and the term order, x powers running fastest, so the two must change together.
 */
#include "imaging/PolynomialSurface.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "imaging/MatT.h"
#include "imaging/NormalEquations.h"

namespace imageproc {

namespace {

void checkDegrees(int horDegree, int vertDegree) {
  if (horDegree < 0) {
    throw std::invalid_argument("PolynomialSurface: horizontal degree is invalid");
  }
  if (vertDegree < 0) {
    throw std::invalid_argument("PolynomialSurface: vertical degree is invalid");
  }
}

// Powers 0 .. degree of position i of n normalised to 0 .. 1 (0 when n is 1).
template <typename T>
void powersAt(int i, int n, int degree, T* out) {
  // Dividing by n - 1 makes positions independent of image size, which lets render use another
  // size than the fit. Position 1 of 3 with degree 2 gives 1, 0.5, 0.25.
  const double t = n == 1 ? 0.0 : double(i) / double(n - 1);
  double p = 1.0;
  for (int k = 0; k <= degree; ++k, p *= t) {
    out[k] = T(p);
  }
}

}  // namespace

PolynomialSurface::PolynomialSurface(int horDegree, int vertDegree, const GrayImage& image)
    : m_horDegree(horDegree), m_vertDegree(vertDegree) {
  // Has to precede fit, which derives array sizes from the degrees.
  checkDegrees(horDegree, vertDegree);
  fit(image, nullptr);
}

PolynomialSurface::PolynomialSurface(int horDegree, int vertDegree, const GrayImage& image,
                                     const BinaryImage& mask)
    : m_horDegree(horDegree), m_vertDegree(vertDegree) {
  checkDegrees(horDegree, vertDegree);
  // Equal sizes let fit look up the mask at the image's own coordinates.
  if (mask.size() != image.size()) {
    throw std::invalid_argument("PolynomialSurface: image and mask have different sizes");
  }
  fit(image, &mask);
}

void PolynomialSurface::fit(const GrayImage& image, const BinaryImage* mask) {
  const int width = image.width();
  const int height = image.height();
  const int64_t samples =
      mask ? (mask->isNull() ? 0 : mask->countBlackPixels()) : int64_t(width) * height;
  // Degrees 0 with one coefficient keep render's term count and the coefficient vector in step.
  if (samples == 0) {
    m_horDegree = m_vertDegree = 0;
    m_coefficients = VecT(1);
    return;
  }
  // No degree at or above the sample count survives the lowering below; starting from that
  // bound takes the same path without walking down from an absurd degree.
  m_horDegree = int(std::min<int64_t>(m_horDegree, samples - 1));
  m_vertDegree = int(std::min<int64_t>(m_vertDegree, samples - 1));
  // Lowers the larger degree, the vertical one on a tie. Degrees 3 and 3 with 10 samples go from
  // 16 terms to 12 (vertical 2) and then 9 (horizontal 2). It stops at a single term at the
  // latest, as there is at least one sample.
  while ((int64_t(m_horDegree) + 1) * (int64_t(m_vertDegree) + 1) > samples) {
    if (m_vertDegree < m_horDegree) {
      --m_horDegree;
    } else {
      --m_vertDegree;
    }
  }
  const int h = m_horDegree;
  const int v = m_vertDegree;
  const size_t terms = size_t(h + 1) * size_t(v + 1);
  MatT a(terms, terms);
  VecT b(terms);

  // The x powers are the same in every row, so they are computed once per column; the y powers are
  // renewed for each row.
  std::vector<double> xPowers(size_t(width) * size_t(h + 1));
  for (int x = 0; x < width; ++x) {
    powersAt(x, width, h, &xPowers[size_t(x) * (h + 1)]);
  }
  std::vector<double> yPowers(size_t(v + 1));
  std::vector<double> t(terms);
  for (int y = 0; y < height; ++y) {
    powersAt(y, height, v, yPowers.data());
    const uint8_t* levels = image.data() + ptrdiff_t(y) * image.stride();
    for (int x = 0; x < width; ++x) {
      // Pixels that are not black in the mask add nothing to the sums, matching the count of black
      // pixels above.
      if (mask && mask->getPixel(x, y) != BLACK) {
        continue;
      }
      const double* px = &xPowers[size_t(x) * (h + 1)];
      size_t i = 0;
      for (int j = 0; j <= v; ++j) {
        for (int k = 0; k <= h; ++k) {
          // Term i is j * (h + 1) + k; with h = 2, the term for j = 1, k = 0 has index 3.
          t[i++] = px[k] * yPowers[size_t(j)];
        }
      }
      const double level = double(levels[x]) / 255.0;
      // The outer product is symmetric: one triangle here (down each column), mirrored below.
      for (size_t r = 0; r < terms; ++r) {
        b[r] += t[r] * level;
        double* column = &a(0, r);
        const double tr = t[r];
        // Starting at the diagonal fills only rows c >= r of column r, about half the work for
        // every pixel.
        for (size_t c = r; c < terms; ++c) {
          column[c] += tr * t[c];
        }
      }
    }
  }
  // The solver takes the whole matrix, so the filled triangle is copied across the diagonal.
  for (size_t r = 0; r < terms; ++r) {
    for (size_t c = 0; c < r; ++c) {
      a(c, r) = a(r, c);
    }
  }

  // A singular system leaves the surface 0.
  m_coefficients = VecT(terms);
  solveNormalEquations(a.data(), b.data(), terms, m_coefficients.data());
}

// Splits each term into a row part and a column part held in tables, so a pixel is the dot product
// of two short float arrays and no power is computed in the inner loop.
GrayImage PolynomialSurface::render(const QSize& size) const {
  if (size.isEmpty()) {
    return GrayImage();
  }
  const int width = size.width();
  const int height = size.height();
  const int h = m_horDegree;
  const int v = m_vertDegree;
  const size_t terms = size_t(h + 1) * size_t(v + 1);
  // Per row, ty^j * coefficient; per column, tx^k; both for every term.
  std::vector<float> rowTable(size_t(height) * terms);
  std::vector<float> columnTable(size_t(width) * terms);
  // Serves both directions, hence the larger degree.
  std::vector<double> powers(size_t(std::max(h, v) + 1));
  for (int y = 0; y < height; ++y) {
    powersAt(y, height, v, powers.data());
    float* row = &rowTable[size_t(y) * terms];
    for (int j = 0; j <= v; ++j) {
      for (int k = 0; k <= h; ++k) {
        const size_t term = size_t(j) * (h + 1) + k;
        // The coefficient is folded in here once; the column table must stay free of it.
        row[term] = float(powers[size_t(j)] * m_coefficients[term]);
      }
    }
  }
  for (int x = 0; x < width; ++x) {
    powersAt(x, width, h, powers.data());
    float* column = &columnTable[size_t(x) * terms];
    for (int j = 0; j <= v; ++j) {
      for (int k = 0; k <= h; ++k) {
        // The x power is repeated for every j so that both tables have the same term layout.
        column[size_t(j) * (h + 1) + k] = float(powers[size_t(k)]);
      }
    }
  }
  GrayImage result(size);
  for (int y = 0; y < height; ++y) {
    const float* row = &rowTable[size_t(y) * terms];
    uint8_t* out = result.data() + ptrdiff_t(y) * result.stride();
    for (int x = 0; x < width; ++x) {
      const float* column = &columnTable[size_t(x) * terms];
      // Starting half a level up turns the truncation below into rounding: a fitted 0.25 gives
      // 63.75 + 0.5 = 64.25, stored as 64.
      float sum = 0.5f / 255.0f;
      for (size_t i = 0; i < terms; ++i) {
        sum += row[i] * column[i];
      }
      // The polynomial can go below 0 or above 1, so the level is clamped before it is narrowed to
      // a byte.
      out[x] = uint8_t(std::clamp(int(255.0f * sum), 0, 255));
    }
  }
  return result;
}

}  // namespace imageproc
