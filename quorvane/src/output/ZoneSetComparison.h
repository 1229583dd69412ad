#pragma once

class ZoneSet;

namespace output {

// Whether an output made with the stored zones still stands for the current ones.
// Picture zones: outlines exactly equal and the same layers (a zone without one is None).
bool pictureZonesEqual(const ZoneSet& stored, const ZoneSet& current);
// Fill zones: outlines equal up to rounding and edge order, and the same colours (a zone
// without one is white).
bool fillZonesEqual(const ZoneSet& stored, const ZoneSet& current);

}  // namespace output
