/*
 * Finds the model folder, builds the SDK's pipelines on demand and carries cancelling, time limits
 * and progress between the SDK and Qt. The constructor settles the folder first, because the
 * experimental setting and the availability are both derived from it. Pipelines are then created
 * at first use, one per slot, and kept. A ProcessingScope gives the SDK the address of the cancel
 * flag, which is how requestCancel() reaches a run in progress. The last two functions convert
 * between QImage and OpenCV's BGR matrices.
 */
#include "services/BookScanService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <opencv2/imgproc.hpp>

#include "services/BookScanServiceNative.h"
#include "tavisk/tavisk_bookscan_control.h"

using quendal::bookscan::BookPipeline;
using quendal::bookscan::PipelineConfig;

namespace {

constexpr qint64 kLargestBundleFile = 65536;

// A preview differs from a full run only in its smaller analysis size.
PipelineConfig bookPipelineConfig(const QString& modelDir, bool preview, bool experimental) {
  PipelineConfig config;
  config.modelDirectory = modelDir.toStdString();
  config.threads = 2;
  config.analysisSize = preview ? 640 : 960;
  config.pixelLimit = 12000000;
  config.textRefinement = true;
  config.experimentalPartition = experimental;
  config.maxSide = 0;
  config.automaticProcessing = false;
  return config;
}

QString resolveModelDir() {
  const QString configured = qEnvironmentVariable("QUENDAL_BOOKSCAN_MODEL_DIR");
  // Taken as it stands, without looking inside, so a wrong setting does not quietly fall back to
  // the folders beside the program.
  if (!configured.isEmpty()) return configured;
  const QDir programDir(QCoreApplication::applicationDirPath());
  for (const QString& candidate :
       {QStringLiteral("bookscan-models"), QStringLiteral("../Resources/bookscan-models")}) {
    const QDir folder(programDir.filePath(candidate));
    // This one model file marks a folder as the model folder; a candidate without it is passed
    // over.
    if (QFileInfo::exists(folder.filePath(QStringLiteral("uvdoc_grid.onnx"))))
      return QDir::cleanPath(folder.absolutePath());
  }
  return {};
}

// A bundle's runtime policy asks for the partition only together with manual confirmation.
bool bundleRequiresReview(const QString& modelDir) {
  if (modelDir.isEmpty()) return false;
  QFile file(QDir(modelDir).filePath(QStringLiteral("bundle.json")));
  // A FIFO or a device would hold open() for ever, and the program's start with it.
  if (!QFileInfo(file.fileName()).isFile() || file.size() > kLargestBundleFile ||
      !file.open(QIODevice::ReadOnly))
    return false;
  // Asks for one byte more than allowed, so a file that grew after the size check is still noticed
  // and refused.
  const QByteArray content = file.read(kLargestBundleFile + 1);
  if (content.size() > kLargestBundleFile) return false;
  // Malformed JSON or a missing key ends as an empty object and so as false. Only a JSON true
  // counts; 1 or "true" does not.
  const QJsonObject policy =
      QJsonDocument::fromJson(content).object().value(QStringLiteral("runtime_policy")).toObject();
  if (!policy.value(QStringLiteral("experimental_spine_partition")).toBool(false)) return false;
  return policy.value(QStringLiteral("require_manual_confirmation")).toBool(false);
}

// Stages with a numbered or varying ending are matched by prefix, and a name not listed here gets
// the general text at the end, so the user sees some message for every stage.
QString stageProgressText(const QString& stage) {
  if (stage.startsWith(QLatin1String("glyph-")))
    return BookScanService::tr("正在精修文字行，请稍候…");
  if (stage == QLatin1String("gutter-retarget")) return BookScanService::tr("正在校正书脊与页边…");
  if (stage == QLatin1String("final-sampling")) return BookScanService::tr("正在生成展平图片…");
  if (stage == QLatin1String("book-binarization"))
    return BookScanService::tr("正在生成黑白二值化图片…");
  if (stage == QLatin1String("uvdoc-inference") || stage == QLatin1String("gcs-surface"))
    return BookScanService::tr("正在进行书页曲面展平…");
  if (stage == QLatin1String("text-geometry")) return BookScanService::tr("正在校正文字行…");
  if (stage.startsWith(QLatin1String("finger-")))
    return BookScanService::tr("正在检查并修复压页手指…");
  return BookScanService::tr("正在分析书页范围…");
}

}  // namespace

BookPipeline& BookScanService::NativeState::pipeline(bool preview, bool manualConfirmed) {
  // Manual confirmation outranks the preview flag: with both set, the ManualConfirmed slot is
  // used.
  const Slot which = manualConfirmed ? ManualConfirmed : preview ? Preview : Standard;
  // This test only limits the log line to the first use; slot() makes the same test and does the
  // building.
  if (pipelines_[which] == nullptr) {
    const bool partition = experimental && !manualConfirmed;
    qInfo() << "Book pipeline initialized: experimental=" << partition << "modeldir=" << modelDir
            << "preview=" << preview << "manualConfirmed=" << manualConfirmed;
  }
  return slot(which, preview, experimental && !manualConfirmed);
}

// Leaves the partition off whatever `experimental` says, and uses slots of its own so that it does
// not get a pipeline built with it on.
BookPipeline& BookScanService::NativeState::stablePipeline(bool preview) {
  return slot(preview ? StablePreview : Stable, preview, false);
}

BookPipeline& BookScanService::NativeState::slot(Slot which, bool preview,
                                                 bool experimentalPartition) {
  // The settings count only for the call that builds the pipeline; later calls get the kept one
  // whatever they pass. The returned reference is valid as long as the slot keeps its pipeline.
  if (pipelines_[which] == nullptr)
    pipelines_[which] = std::make_unique<BookPipeline>(
        bookPipelineConfig(modelDir, preview, experimentalPartition));
  return *pipelines_[which];
}

// Needs modelDir to be set already. Pipelines built earlier keep the setting they were built with,
// as no slot is emptied here.
void BookScanService::NativeState::refreshExperimentalPartition() {
  const bool environmentRequested =
      qEnvironmentVariable("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION") == QLatin1String("1");
  const bool bundleReview = bundleRequiresReview(modelDir);
  // Either source is enough. The environment variable counts only when it is exactly "1".
  experimental = environmentRequested || bundleReview;
  qInfo() << "Book model configuration: experimental=" << experimental << "modeldir=" << modelDir
          << "environmentRequested=" << environmentRequested
          << "bundleRequiresReview=" << bundleReview;
}

BookScanService::BookScanService(QObject* parent)
    : QObject(parent), native_(std::make_unique<NativeState>()) {
  native_->modelDir = resolveModelDir();
  qInfo() << "Book processing backend: TAVISK / offline CPU";
  native_->refreshExperimentalPartition();
  // Means that a folder is known, not that its models were loaded or checked.
  native_->available = !native_->modelDir.isEmpty();
}

// Defined here because destroying the unique_ptr needs the full NativeState, which the header only
// declares.
BookScanService::~BookScanService() = default;

QString BookScanService::modelDirectory() const {
  std::lock_guard lock(native_->mutex);
  return native_->modelDir;
}

// Takes no lock, so a caller need not wait for a run that holds the mutex.
void BookScanService::requestCancel() { native_->cancelRequested = true; }

// Neither the start nor the end of a ProcessingScope resets the flag; this call does.
void BookScanService::clearCancel() { native_->cancelRequested = false; }

QString BookScanService::sealModelPath() {
  static const QString kModelFile = QStringLiteral("seal_detector.onnx");
  const QString explicitPath = qEnvironmentVariable("QUENDAL_BOOKSCAN_SEAL_MODEL");
  // Returned even if no such file exists, unlike the candidates below.
  if (!explicitPath.isEmpty()) return explicitPath;
  QStringList candidates;
  const QString modelDir = qEnvironmentVariable("QUENDAL_BOOKSCAN_MODEL_DIR");
  // A configured folder rules out the ones beside the executable: if it holds no detector, the
  // result is empty.
  if (!modelDir.isEmpty()) {
    candidates << QDir(modelDir).filePath(kModelFile);
  } else {
    const QDir programDir(QCoreApplication::applicationDirPath());
    candidates << programDir.filePath(QStringLiteral("bookscan-models/") + kModelFile)
               << programDir.filePath(QStringLiteral("../Resources/bookscan-models/") + kModelFile);
  }
  for (const QString& candidate : candidates) {
    const QFileInfo info(candidate);
    if (info.isFile()) return QDir::cleanPath(candidate);
  }
  return {};
}

BookScanService::ProcessingScope::ProcessingScope(BookScanService* service, int timeLimitMs) {
  // The scope then stays inert, and with active_ false its destructor does not clear a control it
  // never installed.
  if (service == nullptr || !service->native_->available) return;
  service_ = service;
  // Started before the control is installed, since reportStage() reads it for the elapsed time.
  timer_.start();
  static_assert(sizeof(std::atomic<bool>) == 1 && std::atomic<bool>::is_always_lock_free,
                "the SDK reads the cancel flag as one byte");
  // The SDK keeps the flag's address and `this` until the control is cleared, so the service must
  // outlive the scope and the scope must not be copied.
  qd_bookscan_set_control(reinterpret_cast<const uint8_t*>(&service->native_->cancelRequested),
                          timeLimitMs, &ProcessingScope::reportStage, this);
  active_ = true;
}

BookScanService::ProcessingScope::~ProcessingScope() {
  if (active_) qd_bookscan_clear_control();
}

// A static function, as the C interface takes a plain function pointer; the scope comes back
// through `user`. The log gets the SDK's stage name, the signal the translated text.
void BookScanService::ProcessingScope::reportStage(const char* stage, void* user) {
  const auto* scope = static_cast<const ProcessingScope*>(user);
  const QString name = QString::fromUtf8(stage);
  qInfo() << "Book processing stage:" << name << "elapsed ms:" << scope->timer_.elapsed();
  emit scope->service_->processingProgress(stageProgressText(name));
}

namespace BookScanServiceNative {

cv::Mat imageToBgrMat(const QImage& image) {
  if (image.isNull()) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // Wraps the QImage's memory without copying, so it must not outlive `rgb`; the const_cast is
  // harmless as the matrix is only read. The row length is passed because QImage pads rows to four
  // bytes: 5 pixels take 15 bytes in a row of 16.
  const cv::Mat wrapped(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                        static_cast<size_t>(rgb.bytesPerLine()));
  cv::Mat bgr;
  cv::cvtColor(wrapped, bgr, cv::COLOR_RGB2BGR);
  return bgr;
}

QImage bgrMatToImage(const cv::Mat& matrix) {
  if (matrix.empty()) return {};
  cv::Mat rgb;
  cv::cvtColor(matrix, rgb, cv::COLOR_BGR2RGB);
  // The QImage made here borrows the matrix's memory, which is freed on return, so copy() gives
  // the result its own. Passing the step matters because matrix rows may lack the padding QImage
  // would assume.
  return QImage(rgb.data, rgb.cols, rgb.rows, static_cast<int>(rgb.step), QImage::Format_RGB888)
      .copy();
}

}  // namespace BookScanServiceNative
