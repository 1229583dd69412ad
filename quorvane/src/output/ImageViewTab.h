#pragma once

namespace output {

// The output views in their fixed order; the panel remembers the one shown last.
enum ImageViewTab : int {
  TabOutput = 0,
  TabPictureZones = 1,
  TabFillZones = 2,
  TabDewarping = 3,
  TabDespeckling = 4,
};

}  // namespace output
