#pragma once

#include "quorvane/BookScanAPI.h"

// The library's own test host: reaches the interface's batch and tuning calls, which a host
// program cannot call.
class BookScanBatchHost {
 public:
  using Result = BookScanAPI::ProcessingResult;

  explicit BookScanBatchHost(BookScanAPI& api) : m_api(api) {}

  const BookScanAPI::ProcessingConfig& config() const { return m_api.config(); }
  Result processImage(const QString& path, const QString& outputDir) {
    return m_api.processImage(path, outputDir);
  }
  Result processImages(const QStringList& paths, const QString& outputDir) {
    return m_api.processImages(paths, outputDir);
  }
  Result processDirectory(const QString& inputDir, const QString& outputDir) {
    return m_api.processDirectory(inputDir, outputDir);
  }
  void setDpi(int dpi) { m_api.setDpi(dpi); }
  void setOutputFormat(const QString& format) { m_api.setOutputFormat(format); }
  void setBinarizationMethod(const QString& method) { m_api.setBinarizationMethod(method); }
  void setProgressCallback(std::function<void(int32_t, int32_t, const QString&)> callback) {
    m_api.setProgressCallback(callback);
  }
  static bool isSupportedFormat(const QString& path) {
    return BookScanAPI::isSupportedFormat(path);
  }
  // The library's state; for tests linking the static library, which include its definition.
  BookScanAPI::Impl& impl() { return *m_api.m_impl; }

 private:
  BookScanAPI& m_api;
};
