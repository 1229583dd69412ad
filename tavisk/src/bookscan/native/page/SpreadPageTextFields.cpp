// The V5 text fields of a spread page's "glyph-grid" stage.
#include "bookscan/native/page/SpreadPageTextFields.h"

#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/page/MixedPageTextLadders.h"
#include "bookscan/native/v5/InkGuard.h"
#include "bookscan/native/v5/V5Composition.h"
#include "bookscan/native/v5/V5FieldInput.h"
#include "bookscan/native/v5/V5FieldSolve.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {

namespace {

namespace fs = std::filesystem;

// Gates the optional files only: writeBookControls is given the page folder whatever this returns.
bool intermediateFiles(const SpreadPageCall& call) {
  return call.context.writeIntermediateFiles && !call.pageFolder.empty();
}

// The page gray with the pictures (and a few pixels around them) painted as paper, so that no
// picture detail is read as a glyph row.
cv::Mat fieldObservationGray(const SpreadPageState& state) {
  // Without pictures the result shares its pixels with the page sample, so callers must not write
  // into it. The painted version below is a clone for the same reason: the sample has to stay as
  // it was taken.
  if (!state.hasPictures) return state.pageSample.gray;
  cv::Mat pictures;
  // A 9 by 9 kernel reaches 4 pixels to each side: a single mask pixel at column 100 paints
  // columns 96 to 104. The mask must already be sampled through the current cameraMap, which
  // applyGlyphGridFields does first.
  cv::dilate(state.outputPictureMask, pictures, cv::Mat::ones(9, 9, CV_8U));
  cv::Mat gray = state.pageSample.gray.clone();
  gray.setTo(255, pictures);
  return gray;
}

bool directionApplied(const cv::FileNode& fields, const char* direction) {
  return static_cast<int>(fields[direction]["applied"]) != 0;
}

// The ink guard of the vertical field: its gain knots and values.
void solveInkGains(const SpreadPageCall& call,
                   const native_observation::TextObservations& observations,
                   const cv::FileNode& fields, std::vector<double>& gainKnots,
                   std::vector<double>& gainValues) {
  const native_observation::InkGuardInput input =
      native_observation::buildInkGuardInput(observations, fields);
  if (intermediateFiles(call)) {
    cv::FileStorage document = openPageDocument("guard-input.json");
    native_observation::writeInkGuardInput(input, document);
    writeJsonFile(call.pageFolder / "guard-input.json", document);
  }
  // The solver fills a document opened for writing. writeBookControls turns it into `guard`, and
  // the gains are read from that one, not from `result`.
  cv::FileStorage result = openPageDocument("guard.json");
  solveV5InkGuard(input, result);
  cv::FileStorage guard;
  writeBookControls(guard, result, call.pageFolder, "guard.json");
  gainKnots = readNumericArray(guard["gain_knots"]);
  gainValues = readNumericArray(guard["gain_values"]);
}

// The fields composed with cameraMap, as the composition document describes them.
cv::Mat composedFieldMap(const SpreadPageCall& call, const SpreadPageState& state,
                         const native_observation::TextObservations& observations,
                         const cv::FileNode& fields) {
  std::vector<double> gainKnots, gainValues;
  // Needs yApplied to be set already. Without a vertical field both gain lists stay empty and go
  // into the composition that way.
  if (state.yApplied) solveInkGains(call, observations, fields, gainKnots, gainValues);
  cv::FileStorage document = openPageDocument("compose.json");
  writeComposition(document, {state.outputWidth, state.outputHeight}, fields, gainKnots,
                   gainValues);
  cv::FileStorage composition;
  writeBookControls(composition, document, call.pageFolder, "composition.json");
  // This lap is taken even when the guard was skipped; it then covers just the composition
  // document.
  call.timer.lap("v5_ink_guard");
  return composeV5Fields(composition.root(), state.cameraMap);
}

// A mixed page keeps the strongest protected blend of the composed map that its audit and the
// map check accept; none accepted: the fields are not applied.
void keepProtectedFieldMap(const SpreadPageCall& call, SpreadPageState& state,
                           const cv::Mat& composed) {
  // Strongest first, and the first accepted weight ends the search: if 1.0 fails the audit and 0.5
  // passes both tests, 0.25 is never tried. Each candidate starts from the unchanged cameraMap, so
  // a rejected one leaves no trace in the next.
  for (const double weight : {1.0, 0.5, 0.25}) {
    cv::Mat candidate =
        protectedMixedTextMap(state.cameraMap, composed, state.outputPictureMask, weight);
    MixedPageMapAudit audit = auditMixedPageMap(candidate, state.physicalMap, call.prepared.support,
                                                call.context.pictureMask);
    if (!audit.accepted || !passesMapCheck(candidate)) continue;
    state.cameraMap = candidate;
    // The audit is stored together with its map, so that state.audit keeps describing the map that
    // was kept.
    state.audit = std::move(audit);
    return;
  }
  // cameraMap has not been touched here. Clearing the flags is what tells applyGlyphGridFields to
  // keep the present page sample.
  state.xApplied = state.yApplied = false;
}

// Takes the page from observed rows through solved fields to a new cameraMap, each step reading
// the document of the one before. It changes the state as it goes and undoes nothing when it
// throws; on a mixed page its caller restores the map, the audit and the flags.
void applyFields(SpreadPageCall& call, SpreadPageState& state) {
  const native_observation::TextObservations observations =
      native_observation::observeGlyphGrid(fieldObservationGray(state), call.recognizer);
  if (state.mixedPage) state.observedRows = static_cast<int32_t>(observations.rows.size());
  call.timer.lap("v5_text_observations");

  cv::FileStorage inputDocument = openPageDocument("fields.json");
  native_observation::writeFieldInput(observations, inputDocument);
  cv::FileStorage input;
  writeBookControls(input, inputDocument, call.pageFolder, "field-input.json");
  cv::FileStorage solved = openPageDocument("v5-fields.json");
  solveV5Fields(input.root(), solved);
  cv::FileStorage fields;
  writeBookControls(fields, solved, call.pageFolder, "fields.json");
  call.timer.lap("v5_solve_fields");

  state.xApplied = directionApplied(fields.root(), "x");
  state.yApplied = directionApplied(fields.root(), "y");
  // With neither direction applied the map is left alone, and the guard and compose laps are
  // missing from the timer.
  if (!state.xApplied && !state.yApplied) return;

  const cv::Mat composed = composedFieldMap(call, state, observations, fields.root());
  if (state.mixedPage)
    keepProtectedFieldMap(call, state, composed);
  else
    state.cameraMap = composed;
  // By now cameraMap has already been replaced. A runtime error from this check is rolled back by
  // applyGlyphGridFields on a mixed page, but reaches the stage's caller on a text page.
  checkCameraMap(state.cameraMap);
  call.timer.lap("v5_compose_and_audit");
}

}  // namespace

void applyGlyphGridFields(SpreadPageCall& call, SpreadPageState& state) {
  // Sampled before the fields move the map, so that the mask lines up with the page sample and
  // with the map that the blends start from.
  if (state.mixedPage)
    state.outputPictureMask = samplePictureMask(call.context.pictureMask, state.cameraMap);

  if (!state.mixedPage) {
    applyFields(call, state);
  } else {
    // This copy shares pixels with cameraMap. It works as a backup because the code above gives
    // cameraMap a new matrix and does not write into the old one.
    const cv::Mat before = state.cameraMap;
    const MixedPageMapAudit auditBefore = state.audit;
    try {
      applyFields(call, state);
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::runtime_error& error) {
      writeText(call.report, "v5_full_page_rejected", error.what());
      // applyFields may have set the flags before it failed. Left set, they would make the line
      // below sample the page again and the report claim fields that were dropped.
      state.xApplied = state.yApplied = false;
      state.cameraMap = before;
      state.audit = auditBefore;
    }
  }
  if (state.xApplied || state.yApplied) sampleStageMap(call, state, "v5");
}

}  // namespace quendal::bookscan::native_spread
