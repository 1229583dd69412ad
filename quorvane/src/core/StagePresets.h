#pragma once

#include "output/ColorParams.h"

class PageId;
struct PageProcessingState;

// The per-page settings the page interface stores in the stages before it runs a page: a batch
// page is split by automatic detection and rendered in colour; a single page is one page with
// offcuts, laid out with automatic margins, rendered in colour or binarized.
enum class PresetKind { Batch, SinglePage };

// Only the stages whose switch is on; fix orientation has no preset.
void presetStages(const PageProcessingState& state, const PageId& page, PresetKind kind,
                  bool binarize);

// The colour parameters of the output preset.
output::ColorParams presetColorParams(const PageProcessingState& state, PresetKind kind,
                                      bool binarize);
