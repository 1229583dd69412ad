#pragma once

// Proves, ink component by ink component, that a proposed bottom cut removes only outside
// material, physical-edge residue or isolated paper texture, and cuts through no print.

#include <cstdint>
#include <string>
#include <vector>

#include "bookscan/finishing/BottomMarginContext.h"
#include "bookscan/finishing/BottomMarginPixelTests.h"

namespace quendal::bookscan {

class BottomCutValidation {
 public:
  // The context's ink components, references, text scale and anchors must be set.
  BottomCutValidation(const BottomMarginContext& context, BottomMarginPixelTests& tests);

  // True when cutting at row `cut` is safe; on failure `next` may be raised to a lower row worth
  // trying. Resets the counters and describes the last examined component in detail().
  bool validateBottomCut(int cut, int& next);
  bool protectedPrintComponent(int label);
  bool printCrossesCut(int label, int cut);
  bool isolatedPaperTexture(int label);
  // Grey paper on both sides of (x, y) at a text-stroke distance.
  bool pairedPaperAround(int x, int y) const;

  int sourceExteriorComponents = 0;
  int isolatedSourcePaperTexture = 0;
  int physicalEdgeResidues = 0;
  const std::string& detail() const { return detailText; }

 private:
  bool componentStrokes(int label);
  bool textLineNeighbourIsPrint(int other);
  bool centreIsExterior(int label, bool side);
  bool tinyEdgeSpeck(int label);
  bool unprovedPixelsPass(int label, int cut, int& next);
  bool componentAboveCutPasses(int label, int cut, int& next);

  const BottomMarginContext& c;
  BottomMarginPixelTests& tests;
  std::vector<uint8_t> printCache, speckCache;
  std::string detailText;
};

}  // namespace quendal::bookscan
