/*
 * Turns detected pages into ones with fitted edges, a common gutter and crease masks, working on a
 * copy so that the caller's detection changes only on success. Edges are fitted first; the spread
 * crease is then looked for, optional bottom repairs are tried on automatic pages, and inner edges
 * are moved onto the crease or retargeted under ink and composition guards. Once a repair has been
 * tried, a failure brings back the saved input and prepares it again with repairs switched off. On
 * success the message argument ends empty and the remarks are in the detection's own message.
 */
#include "bookscan/preparation/PageGeometryPreparation.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/PageBorderAudits.h"
#include "bookscan/preparation/SharedGutter.h"

namespace quendal::bookscan {
namespace {

// An automatic page needs an outline with more than the four corners.
constexpr std::size_t kAutomaticOutlineMinPoints = 5;

bool withoutPhysicalEdges(const PageGeometry& page) {
  return std::all_of(page.boundaries.begin(), page.boundaries.end(),
                     [](const Polyline& edge) { return edge.empty(); });
}

void setCreaseMasks(DetectionResult& detection, const cv::Mat& mask) {
  for (PageGeometry& page : detection.pages) page.creaseMask = mask;
}

// One call: the caller's detection changes only at the end, or by the restoration run.
class PreparationRun {
 public:
  PreparationRun(const BookStageServices& services, const cv::Mat& source,
                 DetectionResult& detection, std::string& message)
      : services(services), source(source), caller(detection), callerMessage(message) {}

  bool run() {
    saved = caller;
    const bool repairsAllowed = inDetection() && !caller.partial;
    // Decided now because fitPhysicalEdges fills the boundaries, after which a page no longer
    // looks edgeless. The same holds for sharedCandidate.
    for (const PageGeometry& page : caller.pages) {
      automatic.push_back(repairsAllowed && page.outline.size() >= kAutomaticOutlineMinPoints &&
                          withoutPhysicalEdges(page));
    }
    working = caller;
    // Pages that already have edges, for instance on a second preparation of the same detection,
    // are no shared candidates, so their gutter is not moved onto the crease a second time.
    sharedCandidate = working.pages.size() == 2 && withoutPhysicalEdges(working.pages[0]) &&
                      withoutPhysicalEdges(working.pages[1]);
    try {
      fitPhysicalEdges();
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::exception& error) {
      callerMessage = error.what();
      return false;
    }
    try {
      return repairAndRefine();
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::exception& error) {
      // attempted, not changed, decides here: a proposal may throw halfway through altering
      // working.
      if (attempted) return restoreOriginalPair(error.what());
      callerMessage = error.what();
      return false;
    } catch (...) {
      if (attempted) return restoreOriginalPair("Optional source repair raised an unknown exception");
      throw;
    }
  }

 private:
  void fitPhysicalEdges() {
    for (PageGeometry& page : working.pages) {
      page.boundaries = services.buildPageSurface(source, page).edges;
    }
    // Old masks go only after the edges of every page are built, and before the crease is looked
    // for anew on the fitted edges.
    for (PageGeometry& page : working.pages) page.creaseMask.release();
    if (sharedCandidate) initializeSharedGutter(services, source, working);
    crease = services.analyzeSpreadCrease(source, working);
  }

  // The page keeps all credible ink; its surface must compose (throws otherwise).
  bool passesInkGuardAndComposes(const PageGeometry& page) const {
    const BookPageSurface surface = services.buildPageSurface(source, page);
    if (services.sourceInkLossFraction(source, page, surface) > kSourceInkLossLimit) return false;
    services.composeBoundarySurface(source.size(), surface);
    return true;
  }

  bool allPagesKeepInk() const {
    return std::all_of(working.pages.begin(), working.pages.end(),
                       [this](const PageGeometry& page) { return passesInkGuardAndComposes(page); });
  }

  bool everyPageAutomatic() const {
    return std::all_of(automatic.begin(), automatic.end(), [](bool a) { return a; });
  }

  bool repairAndRefine() {
    if (crease.found) {
      setCreaseMasks(working, crease.creaseMask);
    } else if (sharedCandidate && everyPageAutomatic()) {
      // Set before the call so that an exception inside it already leads to the restoration.
      attempted = true;
      const bool applied = services.repairPairedPaperBottom(source, working);
      throwIfStopped();
      if (applied) {
        changed = true;
        // The moved bottoms may shift the crease, so it is analysed again, and each page gets its
        // new mask before the ink guard looks at it.
        SpreadCreaseEvidence repaired = services.analyzeSpreadCrease(source, working);
        for (PageGeometry& page : working.pages) {
          page.creaseMask = repaired.found ? repaired.creaseMask : cv::Mat();
          if (!passesInkGuardAndComposes(page)) {
            return restoreOriginalPair("Changed paired bottom excludes credible source ink");
          }
        }
        crease = std::move(repaired);
        working.message +=
            " Automatic paired paper bottom repaired from continuous original-source evidence;"
            " observed inner source locus retained.";
        if (crease.found) setCreaseMasks(working, crease.creaseMask);
      }
    }
    for (std::size_t p = 0; p < working.pages.size(); ++p) {
      if (!automatic[p]) continue;
      attempted = true;
      PageGeometry& page = working.pages[p];
      BookPageSurface surface = services.buildPageSurface(source, page);
      // The page's boundaries are filled by now, but automatic[p] tells that they were fitted from
      // an outline and did not come with the detection.
      surface.fittedFromOutline = true;
      const bool applied = services.proposeSourceSupportedEdges(source, page, surface);
      throwIfStopped();
      if (!applied) continue;
      changed = true;
      page.boundaries = surface.edges;
      working.message += " Page " + std::to_string(p + 1) +
                         " automatic fitted bottom repaired from original paper-edge evidence.";
    }
    if (changed) {
      // Changed edges call for one more analysis of the pair. A crease that was there before and
      // is gone now speaks against the repair; one that appears only now is kept and leads on to
      // refineGutter.
      SpreadCreaseEvidence rechecked = services.analyzeSpreadCrease(source, working);
      if (crease.found && !rechecked.found) {
        return restoreOriginalPair("Changed pair lacks verified source crease");
      }
      setCreaseMasks(working, rechecked.creaseMask);
      if (!allPagesKeepInk()) return restoreOriginalPair("Changed source edge excludes credible ink");
      crease = std::move(rechecked);
    }
    if (crease.found) {
      if (const std::optional<bool> restoredResult = refineGutter()) return *restoredResult;
    }
    warnPhotoBorder(source.size(), working);
    caller = std::move(working);
    callerMessage.clear();
    return true;
  }

  // Empty when working holds the refined gutters; the restoration's result otherwise.
  std::optional<bool> refineGutter() {
    setCreaseMasks(working, crease.creaseMask);
    // Trials run on a copy, so a shared page whose gutter is turned down can fall back on its
    // state in working.
    DetectionResult refined = working;
    if (sharedCandidate) moveGuttersOntoCrease(refined);
    for (std::size_t j = 0; j < refined.pages.size(); ++j) {
      std::string reason;
      const bool ok = gutterAccepted(refined.pages[j], reason);
      throwIfStopped();
      if (!ok) {
        // With repaired edges, one rejected gutter undoes the repair of the whole pair. Without
        // them the loop goes on: the detection is marked for review and the other page may still
        // take its refined gutter.
        if (changed) return restoreOriginalPair("Changed pair retarget guard: " + reason);
        if (sharedCandidate) refined.pages[j] = working.pages[j];
        working.needsReview = true;
        working.boundaryRisk = true;
        working.message += " Page " + std::to_string(j + 1) +
                           " source-supported crease retained protected original intervals: " +
                           reason + ".";
      } else if (sharedCandidate && !reason.empty()) {
        working.message += " Page " + std::to_string(j + 1) + ": " + reason + ".";
      }
    }
    working.pages = std::move(refined.pages);
    working.message += " " + crease.message;
    return std::nullopt;
  }

  void moveGuttersOntoCrease(DetectionResult& refined) const {
    PageGeometry& first = refined.pages[0];
    PageGeometry& second = refined.pages[1];
    // The former inner edge and its index are kept: the analysis surface is built for pages that
    // have one, and the gutter preflight puts it back when the new gutter fails.
    first.analysisInnerEdge = working.pages[0].boundaries[1];
    first.analysisInnerEdgeIndex = 1;
    second.analysisInnerEdge = working.pages[1].boundaries[3];
    second.analysisInnerEdgeIndex = 3;
    first.boundaries[1] = crease.firstInnerEdge;
    // Edge 3 runs the opposite way to secondInnerEdge: points A, B, C are stored as C, B, A.
    second.boundaries[3] = Polyline(crease.secondInnerEdge.rbegin(), crease.secondInnerEdge.rend());
    const SpreadCreaseEvidence moved = services.analyzeSpreadCrease(source, refined);
    setCreaseMasks(refined, moved.found ? moved.creaseMask : cv::Mat());
  }

  // The page's gutter passes its ink, composition and gutter guards; reason tells why not.
  bool gutterAccepted(PageGeometry& page, std::string& reason) const {
    // A missing crease mask rejects the page even if the later guards pass; the final "&& ok"
    // keeps that verdict while refineAutomaticGutter still runs.
    bool ok = !page.creaseMask.empty();
    try {
      const BookPageSurface surface = services.buildPageSurface(source, page);
      if (services.sourceInkLossFraction(source, page, surface) > kSourceInkLossLimit) {
        throw std::runtime_error("Physical edge would exclude credible source ink");
      }
      services.composeBoundarySurface(source.size(), surface);
      if (!page.analysisInnerEdge.empty()) {
        const BookPageSurface analysis = services.buildAnalysisPageSurface(source, page);
        const BoundarySurfaceMap map = services.composeBoundarySurface(source.size(), analysis);
        if (sharedCandidate) {
          ok = services.refineAutomaticGutter(source, page, map, reason) && ok;
        } else {
          // No result is read here; only an exception turns the page down.
          services.retargetGutter(source, page, analysis, surface, map);
        }
      }
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::exception& error) {
      reason = error.what();
      ok = false;
    }
    return ok;
  }

  bool restoreOriginalPair(const std::string& reason) {
    // Starts from the saved input, not from working. The nested run finds detection repairs
    // switched off, so automatic is false for each page, attempted and changed stay false, and it
    // cannot come back here: the recursion is one level deep.
    DetectionResult fresh = saved;
    std::string freshMessage;
    bool prepared = false;
    {
      const InDetectionScope withoutRepairs(false);
      prepared = prepareBookPageGeometry(services, source, fresh, freshMessage);
    }
    if (!prepared) {
      callerMessage = "Original pair restoration failed: " + freshMessage;
      return false;
    }
    // A restored pair counts as success, with the reason added to its message; only a failed
    // restoration is reported as a failure, and caller then stays as it was.
    fresh.message += " Automatic source bottom proposal retained original pair: " + reason;
    caller = std::move(fresh);
    callerMessage.clear();
    return true;
  }

  const BookStageServices& services;
  const cv::Mat& source;
  DetectionResult& caller;
  std::string& callerMessage;
  DetectionResult saved;
  DetectionResult working;
  std::vector<bool> automatic;
  bool sharedCandidate = false;
  // attempted is set before a repair is tried and makes later exceptions restore the input;
  // changed means a repair was applied, so a failed guard afterwards restores it too.
  bool attempted = false;
  bool changed = false;
  SpreadCreaseEvidence crease;
};

}  // namespace

bool prepareBookPageGeometry(const BookStageServices& services, const cv::Mat& source,
                             DetectionResult& detection, std::string& message) {
  if (!BookPipeline::validateGeometry(detection, source.cols, source.rows, message)) return false;
  return PreparationRun(services, source, detection, message).run();
}

}  // namespace quendal::bookscan
