// The application's only door to the SDK's book pipeline: finds the book models, keeps the
// pipelines alive between calls, detects the pages of a photo and has them flattened, either
// by the pipeline itself or by the spread engine. Every operation runs on the calling thread;
// one mutex serialises all work on the pipelines.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <memory>

class BookScanService : public QObject {
  Q_OBJECT

 public:
  enum class PageLayout { Auto = 0, Single = 1, Spread = 2 };

  // Where the pages of one book photo are, in photo pixels. Two-element fields hold page 0
  // (the left page of a spread) and page 1.
  struct PageSplitResult {
    int pageCount = 1;
    bool valid = false;
    QLineF spineLine;
    QLineF secondLine;
    QRectF pagesBounds;
    QSize sourceSize;
    QList<QPolygonF> automaticPictureRegions;
    QList<QPolygonF> pictureRegions;
    bool pictureRegionsKnown = false;
    bool pictureRegionsManual = false;
    std::array<QPolygonF, 2> outlines;
    QPolygonF spine;
    std::array<QPolygonF, 2> quads;              // top-left, top-right, bottom-right, bottom-left
    std::array<QList<QPolygonF>, 2> boundaries;  // top, right, bottom, left
    std::array<QPolygonF, 2> innerBoundaries;
    std::array<int, 2> innerEdges{-1, -1};
    std::array<QSize, 2> outputSizes;
    bool needsReview = true;
    bool partial = false;
    bool experimentalPartition = false;
    bool partitionCandidate = false;
    bool boundaryRisk = false;
    QString partitionReason;
    QString method;
    QString message;
  };

  struct SinglePageChoice {
    int pageIndex = -1;
    int side = -1;
    QString reason;
    double firstScore = 0;
    double secondScore = 0;
  };

  struct PageQuality {
    bool boundaryConstrained = false;
    bool contentRisk = false;
    double invalidFraction = 0;
    double sourceContentLossFraction = 0;
    double minJacobian = 0;
    double priorWeight = 0;
    QString message;
  };

  struct PageCorrection {
    bool applied = false;
    bool alignedRows = false;
    int textRows = 0;
    int validationRows = 0;
    QString reason;
    bool localApplied = false;
    int localCorrectedRows = 0;
    int localProtectedShortRows = 0;
    int localWithheldPoints = 0;
    QString localValidationMode;
  };

  // One processing run. Per-page lists are index-aligned with `pages`.
  struct BookProcessResult {
    QJsonObject fingerRemoval;
    int selectedPageIndex = -1;
    int selectedPageSide = -1;
    bool automaticProcessingRequested = false;
    QList<QImage> pages;
    QList<QImage> grayPages;
    QList<QImage> binaryPages;
    bool acceptedNative = false;
    QList<QImage> coverageImages;
    QList<QImage> pictureSupportImages;
    // The page's outer-paper cell mask; its cell count beside it.
    QList<QImage> outerPaperCellImages;
    QList<int> outerPaperCellCounts;
    QList<QImage> stampSupportImages;
    QList<QJsonObject> stampReports;
    QList<QImage> creaseFillMasks;
    QList<QByteArray> gridYaml;
    QList<PageQuality> pageQuality;
    QList<QJsonObject> pageEnhancements;
    PageSplitResult geometry;
    bool success = false;
    bool usedFallback = false;
    bool usedNeuralDewarp = false;
    bool usedTextRefinement = false;
    QList<PageCorrection> pageCorrections;
    QString message;
    double elapsedMs = 0;
  };

  struct NativeState;

  // Installs the SDK's run control (cancel flag, time limit, stage reports) on this thread for
  // its lifetime, when the service has a model folder. Scopes nest; an earlier enclosing
  // deadline always wins.
  class ProcessingScope {
   public:
    ProcessingScope(BookScanService* service, int timeLimitMs);
    ~ProcessingScope();
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

   private:
    static void reportStage(const char* stage, void* user);

    bool active_ = false;
    BookScanService* service_ = nullptr;
    QElapsedTimer timer_;
  };

  explicit BookScanService(QObject* parent = nullptr);
  ~BookScanService() override;

  QString modelDirectory() const;
  void requestCancel();
  void clearCancel();
  // The stamp (seal) detector model "seal_detector.onnx": QUENDAL_BOOKSCAN_SEAL_MODEL when set,
  // else an existing file in the folder QUENDAL_BOOKSCAN_MODEL_DIR names, else in
  // "bookscan-models" (or "../Resources/bookscan-models") beside the executable; empty when
  // there is none.
  static QString sealModelPath();

  PageSplitResult detectPages(const QImage& image, PageLayout layout, bool preview);
  void detectPictureRegions(const QImage& image, PageSplitResult& geometry);
  // Re-fits a saved geometry to this photo; a failed fit keeps it, flagged for review.
  PageSplitResult prepareGeometry(const QImage& image, const PageSplitResult& saved,
                                  bool refinePictures) const;
  // side: -1 automatic, 0 left, 1 right.
  static SinglePageChoice selectSinglePage(const PageSplitResult& geometry, int side);

  // The spread engine on a confirmed geometry of one or two pages.
  BookProcessResult processAccepted(const QImage& image, const PageSplitResult& geometry,
                                    bool bilevel, bool stamps, bool removeFingers);
  // The pipeline on a confirmed geometry; layout Single or Spread.
  BookProcessResult processBook(const QImage& image, PageLayout layout,
                                const PageSplitResult* geometry);
  // The spread engine without a geometry; layout Auto or Spread.
  BookProcessResult processBookAutomatic(const QImage& image, PageLayout layout, bool bilevel,
                                         bool stamps, bool removeFingers);

 signals:
  void processingProgress(const QString& message);

 private:
  BookProcessResult processAcceptedNative(const QImage& image, bool bilevel, bool stamps,
                                          const PageSplitResult* geometry, bool removeFingers);
  BookProcessResult processBookInternal(const QImage& image, PageLayout layout,
                                        const PageSplitResult* geometry, bool automatic,
                                        bool bilevel, bool stamps, bool removeFingers);

  std::unique_ptr<NativeState> native_;
};
