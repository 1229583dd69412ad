/*
 * Boils the colour mode, black-and-white options and splitting options down to bits once, in the
 * constructor. The order matters: mode bits come first, splitting may then take Binarize back, and
 * the smoothing, illumination and posterization bits follow from what Binarize holds in the end.
 */
#include "output/RenderFlags.h"

#include "output/ColorParams.h"
#include "output/SplittingOptions.h"

namespace output {

RenderFlags::RenderFlags(const ColorParams& colorParams, const SplittingOptions& splitting) {
  const ColorGrayscaleOptions& color = colorParams.colorGrayscaleOptions;
  const BlackWhiteOptions& bw = colorParams.blackWhiteOptions;
  if (colorParams.colorMode == ColorParams::BlackWhite) set(Binarize, true);
  if (colorParams.colorMode == ColorParams::Mixed) {
    set(Binarize, true);
    set(MixedOutput, true);
  }
  if (mixedOutput() && splitting.splitOutput) {
    set(SplitOutput, true);
    // A colour foreground needs no thresholding. Mixed with split output and Color mode thus ends
    // with MixedOutput and SplitOutput set, Binarize clear.
    if (splitting.splittingMode == SplittingOptions::Color) set(Binarize, false);
    if (binarize() && splitting.originalBackground) set(OriginalBackground, true);
  }
  // Tests the bit and not colorMode, as mixed pages can land in either branch.
  if (binarize()) {
    set(SmoothGray, bw.savitzkyGolaySmoothing);
    set(SmoothEdges, bw.morphologicalSmoothing);
    set(NormalizeIllumination, bw.normalizeIlluminationBW);
    if (bw.colorSegmenterOptions.enabled) {
      set(SegmentColors, true);
      set(Posterize, color.posterizationOptions.enabled);
    }
  } else {
    set(NormalizeIllumination, color.normalizeIlluminationColor);
    set(Posterize, color.posterizationOptions.enabled);
  }
  set(FillMargins, color.fillMargins);
  set(FillOffcut, color.fillOffcut);
  set(NormalizeColor, color.normalizeIlluminationColor);
}

}  // namespace output
