#pragma once

// The outcome of the grid-unwarping pass over one page (public record) and its detached copy.

#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan {

// Moves the result into a new one whose grid and correction grid are its own deep copies, for a
// stored copy that must not share them with a live result; image and coverage stay shared.
UVDocResult detachResultMatrices(UVDocResult&& result);

}  // namespace quendal::bookscan
