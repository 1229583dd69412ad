/*
 * Packs twelve yes/no rendering choices into one int. The constructor settles them and the setter
 * is private, so holders of an object only query it.
 */
#pragma once

namespace output {

struct ColorParams;
struct SplittingOptions;

// The rendering switches a page's colour and splitting options come down to.
class RenderFlags {
 public:
  // One bit each, so flags combine freely; a new one needs the next unused power of two.
  enum Flag : int {
    FillMargins = 0x001,
    NormalizeIllumination = 0x002,
    Binarize = 0x004,
    MixedOutput = 0x008,
    NormalizeColor = 0x010,
    SmoothGray = 0x020,
    SmoothEdges = 0x040,
    SplitOutput = 0x080,
    OriginalBackground = 0x100,
    SegmentColors = 0x200,
    Posterize = 0x400,
    FillOffcut = 0x800,
  };

  RenderFlags(const ColorParams& colorParams, const SplittingOptions& splittingOptions);

  bool test(Flag flag) const { return (m_flags & flag) != 0; }
  bool fillMargins() const { return test(FillMargins); }
  bool normalizeIllumination() const { return test(NormalizeIllumination); }
  bool binarize() const { return test(Binarize); }
  bool mixedOutput() const { return test(MixedOutput); }
  bool normalizeColor() const { return test(NormalizeColor); }
  bool smoothGray() const { return test(SmoothGray); }
  bool smoothEdges() const { return test(SmoothEdges); }
  bool splitOutput() const { return test(SplitOutput); }
  bool originalBackground() const { return test(OriginalBackground); }
  bool segmentColors() const { return test(SegmentColors); }
  bool posterize() const { return test(Posterize); }
  bool fillOffcut() const { return test(FillOffcut); }

 private:
  // Leaves the other bits alone: clearing Binarize in 0x00C gives 0x00C & ~0x004 = 0x008, which is
  // MixedOutput.
  void set(Flag flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }

  // Starts empty, so a switch the constructor never reaches reads as off.
  int m_flags = 0;
};

}  // namespace output
