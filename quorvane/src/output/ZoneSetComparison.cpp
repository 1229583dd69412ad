/*
 * Compares two zone sets zone by zone, in order. Both public functions share one walk and differ
 * only in the test they hand it for a pair of zones.
 */
#include "output/ZoneSetComparison.h"

#include "imaging/PolygonUtils.h"
#include "output/FillColorProperty.h"
#include "output/PictureLayerProperty.h"
#include "zones/ZoneSet.h"

namespace output {

namespace {

// Position counts: the same zones in another order are unequal. Two empty sets are equal.
template <typename SameZone>
bool zoneSetsPairwise(const ZoneSet& a, const ZoneSet& b, SameZone sameZone) {
  // The loop tests only the end of a, so unequal sizes would let ib run past the end of b.
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (!sameZone(*ia, *ib)) return false;
  }
  return true;
}

}  // namespace

bool pictureZonesEqual(const ZoneSet& stored, const ZoneSet& current) {
  // The zone category is not compared.
  return zoneSetsPairwise(stored, current, [](const Zone& a, const Zone& b) {
    return a.spline().toPolygon() == b.spline().toPolygon() &&
           a.properties().findOrDefault<PictureLayerProperty>()->layer() ==
               b.properties().findOrDefault<PictureLayerProperty>()->layer();
  });
}

bool fillZonesEqual(const ZoneSet& stored, const ZoneSet& current) {
  return zoneSetsPairwise(stored, current, [](const Zone& a, const Zone& b) {
    return imageproc::PolygonUtils::fuzzyCompare(a.spline().toPolygon(), b.spline().toPolygon()) &&
           a.properties().findOrDefault<FillColorProperty>()->color() ==
               b.properties().findOrDefault<FillColorProperty>()->color();
  });
}

}  // namespace output
