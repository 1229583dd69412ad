#pragma once

#include "imageops/LegacyQuadCandidate.h"

namespace tavisk {

// Score descending, equal scores by area descending; stable.
void sortLegacyQuads(LegacyQuadList& candidates);

// Of two candidates whose boxes overlap by more than `overlap` of the smaller one, keeps one:
// on a dark surround the larger (nested pieces of one page), otherwise the better scored.
void suppressOverlappingQuads(LegacyQuadList& candidates, double overlap);

// Appends the merge of every pair of side-by-side candidates of similar height that form one
// four-cornered shape together (two halves of a folded sheet), then sorts again.
void mergeSideBySideQuads(const LegacyAnalysis& analysis, double maxCosine,
                          LegacyQuadList& candidates);

// A candidate on a dark surround removes those whose box lies mostly inside its own.
void suppressContainedQuads(LegacyQuadList& candidates);

}  // namespace tavisk
