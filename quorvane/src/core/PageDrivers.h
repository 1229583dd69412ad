#pragma once

#include <QImage>
#include <QString>

class OutputFileNamer;
class PageInfo;
struct PageProcessingState;

// Runs a batch page through the chain of the enabled stages, which starts at the first enabled
// one and ends before the first disabled one after it; `namer` is the batch's. True when the
// chain ran and, when it reached the output stage, the page's file is there; else `failure`
// says why. The page is loaded at its metadata's resolution.
bool processBatchPage(PageProcessingState& state, const PageInfo& page,
                      const OutputFileNamer& namer, QString& failure);

// Runs a single page from fix orientation to the last enabled stage and reads the output
// stage's file back into `output` (deleting it); without one, `output` is the source image.
bool processSinglePageToImage(PageProcessingState& state, const PageInfo& page, QImage& output,
                              bool binarize);
