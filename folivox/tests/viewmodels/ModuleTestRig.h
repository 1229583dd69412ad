// What the photo and document view-model tests share: a camera view model fed with frames the
// test chooses, a clock the test moves, a private output folder, and waiting for the tasks a
// view model started on the global pool.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "viewmodels/shared/SharedCameraViewModel.h"

namespace folivox::testing {

struct CameraRig {
  CameraRig() {
    FakeSdk::instance().reset();
    service = std::make_unique<CameraService>();
    camera = std::make_unique<SharedCameraViewModel>();
    camera->setCameraService(service.get());
    QCoreApplication::processEvents();
  }
  // The frame reaches the camera view model as a preview frame does.
  void show(const QImage& frame) {
    emit service->frameReceived(frame);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<CameraService> service;
  std::unique_ptr<SharedCameraViewModel> camera;
};

// Tests that call a model's timer slots themselves hold its timers: the events processed while
// frames arrive must not add ticks of their own when a busy machine lets an interval pass.
// Running timers stop, and a later start() without an interval waits an hour.
inline void holdTimers(QObject& model) {
  for (QTimer* timer : model.findChildren<QTimer*>()) {
    timer->stop();
    timer->setInterval(std::chrono::hours(1));
  }
}

// Every task on the global pool has finished and its queued completion has run.
inline void finishPoolTasks() {
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

// The first argument of every emission, as integers (the countdown ticks).
inline QList<int> intArguments(const QSignalSpy& spy) {
  QList<int> values;
  for (const QList<QVariant>& arguments : spy) values << arguments.at(0).toInt();
  return values;
}

struct TestClock {
  qint64 ms = 100000;
  std::function<qint64()> source() {
    return [this] { return ms; };
  }
};

}  // namespace folivox::testing
