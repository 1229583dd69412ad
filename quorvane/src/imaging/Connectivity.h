#pragma once

namespace imageproc {

// Which neighbours a pixel is connected to: the four edge neighbours, or all eight.
enum Connectivity { FourConnected = 0, EightConnected = 1 };

}  // namespace imageproc
