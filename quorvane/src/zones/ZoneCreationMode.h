#pragma once

// How a zone editor draws a new zone; the keys Z, C and X choose it.
enum ZoneCreationMode { Polygonal = 0, Rectangular = 1, Lasso = 2 };
