/*
 * Stores starting parameters for one page in the settings of the stages that are switched on.
 * presetStages goes through the config switches one by one and reaches the filters through
 * state.stages, so the values have to be stored before those stages run the page.
 * presetColorParams works out the colour part of the output preset from the binarization values in
 * the state. The two helpers turn an integer and a name from the configuration into enum values,
 * with a fallback for anything they do not recognise.
 */
#include "core/StagePresets.h"

#include "core/PageProcessingState.h"
#include "core/StageSequence.h"
#include "deskew/Filter.h"
#include "output/Filter.h"
#include "page_layout/Filter.h"
#include "page_split/Filter.h"
#include "select_content/Filter.h"

namespace {

// Only 1 and 2 leave automatic detection; 0, 3 and -1 all take the default branch.
AutoManualMode detectionMode(int32_t configured) {
  switch (configured) {
    case 1:
      return AutoManualMode::MODE_MANUAL;
    case 2:
      return AutoManualMode::MODE_DISABLED;
    default:
      return AutoManualMode::MODE_AUTO;
  }
}

output::BlackWhiteOptions::BinarizationMethod binarizationMethod(const QString& name) {
  // Exact names only: "otsu" is Sauvola.
  if (name == QLatin1String("OTSU")) return output::BlackWhiteOptions::Otsu;
  if (name == QLatin1String("WOLF")) return output::BlackWhiteOptions::Wolf;
  return output::BlackWhiteOptions::Sauvola;
}

}  // namespace

output::ColorParams presetColorParams(const PageProcessingState& state, PresetKind kind,
                                      bool binarize) {
  output::ColorParams params;
  // A batch ignores binarize: Batch with true still returns ColorOrGray. Illumination is
  // normalized only for a single page.
  if (kind == PresetKind::Batch || !binarize) {
    params.colorMode = output::ColorParams::ColorOrGray;
    params.colorGrayscaleOptions.normalizeIlluminationColor = kind == PresetKind::SinglePage;
    return params;
  }
  params.colorMode = output::ColorParams::BlackWhite;
  output::BlackWhiteOptions& bw = params.blackWhiteOptions;
  bw.binarizationMethod = binarizationMethod(state.binarizationMethod);
  bw.thresholdAdj = state.thresholdAdjustment;
  bw.windowSize = state.windowSize;
  // A coefficient is copied only for its own method; with Otsu both keep their defaults.
  if (bw.binarizationMethod == output::BlackWhiteOptions::Sauvola)
    bw.sauvolaCoef = state.sauvolaCoef;
  if (bw.binarizationMethod == output::BlackWhiteOptions::Wolf) bw.wolfCoef = state.wolfCoef;
  bw.savitzkyGolaySmoothing = false;
  bw.morphologicalSmoothing = false;
  bw.normalizeIlluminationBW = false;
  return params;
}

// state.stages is dereferenced even when every switch is off, so it must be set before the call.
void presetStages(const PageProcessingState& state, const PageId& page, PresetKind kind,
                  bool binarize) {
  const BookScanAPI::ProcessingConfig& config = state.config;
  const StageSequence& stages = *state.stages;
  if (config.enablePageSplit) {
    page_split::Settings::PageUpdate update;
    update.setLayoutType(kind == PresetKind::Batch ? page_split::AUTO_LAYOUT_TYPE
                                                   : page_split::PAGE_PLUS_OFFCUT);
    stages.pageSplitFilter()->settings()->updatePage(page.imageId(), update);
  }
  if (config.enableDeskew) {
    stages.deskewFilter()->settings()->setPageParams(
        page, deskew::Params(0.0, deskew::Dependencies(), AutoManualMode::MODE_AUTO));
  }
  if (config.enableSelectContent) {
    select_content::Dependencies deps;
    // The same modes go into the dependencies and, below, into the parameters, so that the stored
    // entry agrees with itself; change both together.
    deps.setPageDetectionMode(detectionMode(config.pageDetectionMode));
    deps.setContentDetectionMode(detectionMode(config.contentDetectionMode));
    select_content::Params params(deps);
    params.pageDetectionMode = detectionMode(config.pageDetectionMode);
    params.contentDetectionMode = detectionMode(config.contentDetectionMode);
    params.fineTuneCorners = false;
    stages.selectContentFilter()->settings()->setPageParams(page, params);
  }
  // A batch leaves the page's stored layout parameters as they are, even with the switch on.
  if (config.enablePageLayout && kind == PresetKind::SinglePage) {
    const page_layout::Alignment alignment(page_layout::Alignment::VAUTO,
                                           page_layout::Alignment::HAUTO);
    stages.pageLayoutFilter()->settings()->setPageParams(
        page,
        page_layout::Params(Margins(0, 0, 0, 0), QRectF(), QRectF(), QSizeF(), alignment, true));
  }
  if (config.enableOutput) {
    output::Params params;
    params.dpi = Dpi(config.dpi, config.dpi);
    params.dewarpingOptions =
        output::DewarpingOptions(output::DewarpingOptions::Mode(state.dewarpingMode), true);
    // These parameters carry just the resolution and dewarping set above; the colours follow in
    // their own call.
    stages.outputFilter()->settings()->setParams(page, params);
    stages.outputFilter()->settings()->setColorParams(page,
                                                      presetColorParams(state, kind, binarize));
  }
}
