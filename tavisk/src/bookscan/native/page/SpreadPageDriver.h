#pragma once

// One page of a spread run, from its prepared page to its finished page: the page camera
// model's map, held to the physical page on a mixed page, the text stages, the illustration edge
// field, final sampling and binarization. Each stage proposes a map that replaces the page's
// current one only when it passes its checks; a stage that fails or is refused leaves the page
// on its last accepted map and says why in the page report.

#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/native/spread/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {

// page: 1 or 2, the index + 1 of every per-page slot of the context, which are the only parts
// of it the page writes. A failed page returns normally with its failure in its status text and
// report; ProcessingStopped passes, as do failures to build the page's recogniser (a model that
// cannot serve, found before any page stage), report or folder.
void processSpreadPage(const SpreadStageServices& services, const SpreadPageContext& context,
                       int page);

}  // namespace quendal::bookscan::native_spread
