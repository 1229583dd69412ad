// The export of the document cache: the checked pages of a multi-page scan become one PDF, one
// TIFF page series, one OCR document or one file per page; the two images of an ID card or a
// two-sided page become one composed page. DocumentViewModel::exportCache gathers the images
// and reserves the sequence numbers; runDocumentExport does the writing on a pool thread.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <QVector>

#include "services/OutputParams.h"

class ImageProcessingService;
class OutputService;

struct DocumentExportTask {
  QList<QImage> images;  // the cache images, in cache order
  ImageProcessParams params;
  int scanMode = 0;
  bool ocr = false;
  bool singleOutput = false;
  int firstNumber = 1;
  QList<int> placeholders;  // image-list items, one per expected output
  ImageProcessingService* processing = nullptr;
  OutputService* output = nullptr;
};

// Paired by position: the written file of each result image, empty where writing failed.
struct DocumentExportResult {
  QList<QImage> images;
  QStringList paths;
  QList<int> placeholders;
};

// Text, Excel and Word output go through OCR.
bool isOcrOutputFormat(int outputFormat);

DocumentExportResult runDocumentExport(const DocumentExportTask& task);
