/*
 * Records real video files from a scripted camera and checks them with the ffprobe and ffmpeg
 * command-line tools. The fixture connects the camera to the service, and each test starts and
 * stops a recording whose file goes into a temporary folder. Outcomes are read from the service's
 * signals, its log lines and the finished files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "services/CameraFrameSource.h"
#include "services/RecordingService.h"

namespace {

// Stands in for a device: the frame set last stays available for every read, and pausing or
// resuming has no effect on it.
class ScriptedCamera : public CameraFrameSource {
 public:
  void setFrame(const QImage& image) {
    QMutexLocker lock(&mutex);
    frame = image;
  }
  QImage currentFrame() const override {
    QMutexLocker lock(&mutex);
    return frame;
  }
  // currentFrame() returns an image that shares its pixels with the stored one, while copy() makes
  // a separate set. The copy can run after the lock is released because the returned image keeps
  // the shared pixels alive.
  QImage snapshotFrame() const override { return currentFrame().copy(); }
  QList<QSize> currentDeviceResolutions() const override { return {}; }
  void pauseFrames() override {}
  void resumeFrames() override {}

 private:
  mutable QMutex mutex;  // guards frame
  QImage frame;
};

QString run(const QString& command) {
  // The deleter closes the pipe on return. If popen() fails the pointer is null, the loop is
  // skipped and the result is an empty string.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.toLocal8Bit().constData(), "r"), pclose);
  QByteArray output;
  char buffer[4096];
  size_t read;
  while (pipe && (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    output.append(buffer, read);
  return QString::fromLocal8Bit(output);
}

// "width,height" of the first video stream.
QString probedSize(const QString& file) {
  return run("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "
             "'" +
             file + "'")
      .trimmed();
}

// R, G, B at the centre of the first decoded frame.
QList<int> centreColour(const QString& file, int width, int height) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen(("ffmpeg -v error -i '" + file + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -")
                .toLocal8Bit()
                .constData(),
            "r"),
      pclose);
  QByteArray bytes;
  char buffer[65536];
  size_t read;
  while (pipe && (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    bytes.append(buffer, read);
  // Raw rgb24 output has three bytes per pixel and no row padding. For 320 x 240 the centre is
  // pixel 120 * 320 + 160 = 38560, so its red byte is at 115680.
  const int at = ((height / 2) * width + width / 2) * 3;
  // Too little output, for example when ffmpeg could not read the file, gives an empty list;
  // callers check the size before indexing.
  if (bytes.size() < at + 3) return {};
  return {uchar(bytes[at]), uchar(bytes[at + 1]), uchar(bytes[at + 2])};
}

class RecordingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { service.setFrameSource(&camera); }

  // Records until at least `ms` of frames were pushed, then stops.
  void recordFor(const RecordingParams& params, qint64 ms) {
    // The spy is attached before the start so that the first duration report cannot be missed.
    QSignalSpy duration(&service, &RecordingService::durationChanged);
    service.startRecording(params);
    // isEmpty() comes first because last() needs at least one entry. wait() runs the event loop,
    // and five seconds without a report fails the test.
    while (duration.isEmpty() || duration.last().at(0).toLongLong() < ms) {
      ASSERT_TRUE(duration.wait(5000));
    }
    service.stopRecording();
  }

  RecordingParams paramsFor(const QString& name) {
    RecordingParams params;
    params.filePath = folder.filePath(name);
    params.bitrate = 2000;
    return params;
  }

  // Members are destroyed in reverse order, so the service goes first, while the camera it reads
  // from and the folder it writes to still exist.
  QTemporaryDir folder;
  ScriptedCamera camera;
  RecordingService service;
};

TEST_F(RecordingServiceTest, OddCameraFramesRecordAtTheEvenSizeBelow) {
  // The frame decides the size here, not the parameters: each odd side loses one pixel, 1281 x 721
  // becoming 1280 x 720.
  QImage frame(1281, 721, QImage::Format_RGB32);
  frame.fill(QColor(20, 40, 200));
  camera.setFrame(frame);
  QSignalSpy started(&service, &RecordingService::recordingStarted);
  QSignalSpy stopped(&service, &RecordingService::recordingStopped);
  const RecordingParams params = paramsFor("odd.mp4");
  recordFor(params, 200);
  EXPECT_EQ(started.size(), 1);
  // No event loop runs between the stop and this check, so the stop must be reported before
  // stopRecording() returns.
  ASSERT_EQ(stopped.size(), 1);
  EXPECT_EQ(stopped.at(0).at(0).toString(), params.filePath);
  EXPECT_FALSE(service.isRecording());
  EXPECT_EQ(probedSize(params.filePath), "1280,720");
}

// A Qt message handler is a plain function with no context argument, so the collected lines need
// static storage. They outlive a test and must be cleared before use.
QStringList& loggedLines() {
  static QStringList lines;
  return lines;
}

void collectLine(QtMsgType, const QMessageLogContext&, const QString& message) {
  loggedLines().append(message);
}

TEST_F(RecordingServiceTest, WithoutAFrameTheRequestedSizeIsTruncatedToEven) {
  // No frame is set, so the camera returns a null image and the size has to come from the
  // parameters.
  RecordingParams params = paramsFor("none.mp4");
  params.width = 1921;
  params.height = 1081;
  loggedLines().clear();
  // While this handler is installed, messages are collected instead of printed. The previous one
  // is put back before the checks, so their output is unaffected.
  const QtMessageHandler previous = qInstallMessageHandler(collectLine);
  service.startRecording(params);
  service.stopRecording();  // waits for create, start, stop and destroy: a file without frames
  qInstallMessageHandler(previous);
  EXPECT_TRUE(
      loggedLines().contains("[RecordingService] recording started OK, encoder: 1920 x 1080"));
  EXPECT_TRUE(QFile::exists(params.filePath));
}

TEST_F(RecordingServiceTest, AnnotationsAreStretchedOverTheWholeFrame) {
  QImage frame(320, 240, QImage::Format_RGB32);
  frame.fill(QColor(0, 0, 255));
  camera.setFrame(frame);
  // The layer is a tenth of the frame in each direction. Drawn unscaled it would miss the centre
  // at (160, 120), which would then stay blue.
  QImage layer(32, 24, QImage::Format_ARGB32);
  layer.fill(QColor(255, 0, 0));
  service.setAnnotationImage(layer);
  const RecordingParams params = paramsFor("annotated.mp4");
  recordFor(params, 100);
  const QList<int> colour = centreColour(params.filePath, 320, 240);
  ASSERT_EQ(colour.size(), 3);
  // Encoding is lossy, so the colour is checked against wide limits instead of exact red.
  EXPECT_GT(colour[0], 200);
  EXPECT_LT(colour[2], 60);
  // The camera's own frame was not painted on.
  EXPECT_EQ(camera.currentFrame().pixelColor(10, 10), QColor(0, 0, 255));
}

TEST_F(RecordingServiceTest, RefusalsAndFailures) {
  QSignalSpy errors(&service, &RecordingService::recordingError);
  QSignalSpy stopped(&service, &RecordingService::recordingStopped);
  service.stopRecording();  // idle: nothing
  EXPECT_EQ(stopped.size(), 0);

  RecordingParams broken = paramsFor("broken.mp4");
  broken.frameRate = 0;  // the recorder refuses it
  service.startRecording(broken);
  // Creation fails only after startRecording() has returned: the service counts as recording until
  // the event loop delivers the error.
  EXPECT_TRUE(service.isRecording());
  ASSERT_TRUE(errors.wait(5000));
  EXPECT_EQ(errors.last().at(0).toString(), QStringLiteral("创建录制器失败"));
  EXPECT_FALSE(service.isRecording());

  RecordingParams zero = paramsFor("zero.mp4");
  // A width of 1 truncated to even is 0. This is refused inside startRecording(), so the error can
  // be read without waiting.
  zero.width = 1;
  service.startRecording(zero);
  EXPECT_EQ(errors.last().at(0).toString(), QStringLiteral("无效的视频分辨率: 0x1080"));
  EXPECT_FALSE(service.isRecording());

  // After a failure a new recording is accepted; a second start while it runs is refused.
  service.startRecording(paramsFor("fine.mp4"));
  EXPECT_TRUE(service.isRecording());
  service.startRecording(paramsFor("other.mp4"));
  EXPECT_EQ(errors.last().at(0).toString(), QStringLiteral("已在录制中"));
  service.stopRecording();
  // One report in total: neither the idle stop nor the two failed starts announced a stopped
  // recording, and the refused second start left the running one intact.
  EXPECT_EQ(stopped.size(), 1);
  EXPECT_EQ(stopped.at(0).at(0).toString(), folder.filePath("fine.mp4"));
  EXPECT_FALSE(QFile::exists(folder.filePath("other.mp4")));
}

}  // namespace
