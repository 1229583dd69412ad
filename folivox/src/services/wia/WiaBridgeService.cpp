/*
 * Bridges two threads: the pipe server calls capabilities and capture on its own thread,
 * runOnGuiThread queues the matching guiCapabilities or guiCapture to the thread this object lives
 * in, and the caller sleeps until a result, a timeout or a stop. Results cross in shared records
 * and reach the caller's output only on Status::Ok. start and stop bracket the server thread, and
 * stopRequested_ is the one flag that the serve loop and the waiters both watch.
 */
#include "services/wia/WiaBridgeService.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "services/CameraService.h"
#include "services/wia/WiaFrameConverter.h"

namespace Quendal::Wia {

using quendal::wia::Status;

namespace {

// Shared by the waiting server thread and the queued functor, so a job that finishes after its
// waiter gave up still has somewhere to put its result.
struct PendingJob {
  std::mutex mutex;
  std::condition_variable done;
  // Guarded by the mutex together with status; the waiter reads status only once this is true.
  bool finished = false;
  Status status = Status::Ok;
};

}  // namespace

WiaBridgeService::WiaBridgeService(CameraService* camera, QObject* parent)
    : QObject(parent), camera_(camera), pipePath_(quendal::wia::pipePath()) {}

WiaBridgeService::~WiaBridgeService() { stop(); }

QString WiaBridgeService::pipePath() { return QString::fromStdString(quendal::wia::pipePath()); }

bool WiaBridgeService::start() {
  // A server thread that ended by itself is still joinable, so a restart needs a stop first, even
  // when isRunning already says false.
  if (serverThread_.joinable() || camera_ == nullptr) return false;
  if (!server_.listen(pipePath_)) return false;
  // Cleared before the thread exists, because run would leave its loop at once on a flag still set
  // from an earlier stop.
  stopRequested_ = false;
  // Logged here rather than on the thread, so start-up lines keep their order.
  qInfo() << "WIA Bridge listening on" << QString::fromStdString(pipePath_);
  // Set before the thread starts, so a run that ends at once cannot have its false overwritten by
  // a late true.
  running_ = true;
  serverThread_ = std::thread([this] {
    const int result = server_.run(stopRequested_);
    running_ = false;
    if (!stopRequested_ || result != 0) qWarning() << "WIA Bridge stopped with code" << result;
  });
  return true;
}

void WiaBridgeService::stop() {
  if (!serverThread_.joinable()) return;
  // The flag goes first. When stop runs on the GUI thread, join blocks the event loop that a
  // waiting server thread depends on; only the flag ends that wait, in about 100 ms instead of up
  // to 25 seconds.
  stopRequested_ = true;
  server_.interrupt();
  serverThread_.join();
  running_ = false;
  qInfo() << "WIA Bridge stopped";
}

Status WiaBridgeService::runOnGuiThread(int waitMs, const std::function<Status()>& work) {
  if (stopRequested_) return Status::Stopping;
  // Queuing to the current thread and then waiting would block the very event loop that has to run
  // the job.
  if (QThread::currentThread() == thread()) return work();
  auto job = std::make_shared<PendingJob>();
  const bool posted = QMetaObject::invokeMethod(
      this,
      [job, work] {
        // Runs without the lock, so the waiter can still time out while the camera works; the lock
        // covers only the publishing of the result.
        const Status status = work();
        std::lock_guard lock(job->mutex);
        job->status = status;
        job->finished = true;
        job->done.notify_all();
      },
      Qt::QueuedConnection);
  if (!posted) return Status::Unavailable;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  std::unique_lock lock(job->mutex);
  // Slices of 100 ms, so a stop request is seen promptly.
  while (!job->finished && !stopRequested_ && std::chrono::steady_clock::now() < deadline) {
    // The last slice shrinks to the time left: with 40 ms to the deadline it waits 40 ms, not 100.
    job->done.wait_for(
        lock, std::min<std::chrono::steady_clock::duration>(
                  std::chrono::milliseconds(100), deadline - std::chrono::steady_clock::now()));
  }
  // A finished job wins over a stop or a deadline that arrives at the same moment.
  if (job->finished) return job->status;
  return stopRequested_ ? Status::Stopping : Status::Timeout;
}

Status WiaBridgeService::capabilities(quendal::wia::DeviceCapabilities& capabilities) {
  // The result travels through a shared record: the waiter may give up before the job ends.
  auto result = std::make_shared<quendal::wia::DeviceCapabilities>();
  const Status status =
      runOnGuiThread(kCapabilitiesWaitMs, [this, result] { return guiCapabilities(*result); });
  if (status == Status::Ok) capabilities = std::move(*result);
  return status;
}

Status WiaBridgeService::capture(const quendal::wia::CaptureRequest& request,
                                 quendal::wia::CapturedImage& image) {
  auto result = std::make_shared<quendal::wia::CapturedImage>();
  const Status status = runOnGuiThread(
      kCaptureWaitMs, [this, request, result] { return guiCapture(request, *result); });
  if (status == Status::Ok) image = std::move(*result);
  return status;
}

Status WiaBridgeService::guiCapabilities(quendal::wia::DeviceCapabilities& capabilities) {
  if (camera_ == nullptr) return Status::Unavailable;
  QList<DeviceInfo> devices = camera_->devices();
  if (devices.isEmpty()) devices = camera_->enumerateDevices();
  if (devices.isEmpty()) return Status::NoDevice;
  int current = camera_->currentDeviceIndex();
  // An index outside the list falls back to the first device; the list is known to be non-empty
  // here.
  if (current < 0 || current >= devices.size()) current = 0;
  const DeviceInfo& device = devices.at(current);
  const QSize best = quendal::wia::bestResolution(device.resolutions);
  if (!best.isValid()) return Status::NoDevice;
  capabilities.deviceCount = static_cast<std::uint32_t>(devices.size());
  capabilities.width = static_cast<std::uint32_t>(best.width());
  capabilities.height = static_cast<std::uint32_t>(best.height());
  capabilities.xDpi = 300;
  capabilities.yDpi = 300;
  capabilities.name = device.name.toStdU16String();
  return Status::Ok;
}

Status WiaBridgeService::guiCapture(const quendal::wia::CaptureRequest& request,
                                    quendal::wia::CapturedImage& image) {
  if (camera_ == nullptr) return Status::Unavailable;
  if (camera_->currentDeviceHandle() == nullptr) return Status::NoDevice;
  if (!camera_->isPreviewing()) return Status::NotPreviewing;
  quendal::wia::DeviceCapabilities capabilities;
  // Asks for the frame at the same best resolution that a capabilities request reports.
  if (const Status status = guiCapabilities(capabilities); status != Status::Ok) return status;
  const QImage frame = camera_->captureFrameForWia(
      request.preview,
      QSize(static_cast<int>(capabilities.width), static_cast<int>(capabilities.height)));
  if (frame.isNull()) return Status::CaptureFailed;
  return quendal::wia::convertFrame(frame, request, image);
}

}  // namespace Quendal::Wia
