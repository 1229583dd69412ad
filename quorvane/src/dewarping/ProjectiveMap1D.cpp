#include "dewarping/ProjectiveMap1D.h"

#include "math/mcalc/Matrix.h"
#include "math/mcalc/StaticPoolAllocator.h"

namespace dewarping {

ProjectiveMap1D ProjectiveMap1D::fromThreePairs(const double s[3], const double t[3]) {
  mcalc::StaticPoolAllocator<double, 15, 3> pool;
  // s a + b - s t c = t, column after column.
  double a[9];
  double rhs[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = s[i];
    a[i + 3] = 1.0;
    a[i + 6] = -s[i] * t[i];
    rhs[i] = t[i];
  }
  const mcalc::Matrix x = mcalc::Matrix(&pool, a, 3, 3).solve(mcalc::Matrix(&pool, rhs, 3, 1));
  return ProjectiveMap1D(x(0, 0), x(1, 0), x(2, 0));
}

}  // namespace dewarping
