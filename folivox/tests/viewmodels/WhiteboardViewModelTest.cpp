/*
 * Runs the whiteboard view model against a still camera, a view and a temporary folder, and checks
 * the files, signals and list items that come out. A photo is written on a pool thread and its
 * completion is queued back, so tests call settle() before they look at the result. Recordings go
 * through a RecordingService and start and stop within the call. The last two tests check the
 * settings panel's texts without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include "services/CameraFrameSource.h"
#include "services/ConfigService.h"
#include "services/RecordingService.h"
#include "viewmodels/StillCamera.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardView.h"

namespace {

using folivox::testing::StillCamera;

class WhiteboardViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera.frame = QImage(64, 48, QImage::Format_RGB32);
    camera.frame.fill(Qt::green);
    model.setFrameSource(&camera);
    model.setView(&view);
    model.setSavePath(folder.path());
  }
  // Waits for the background save and its queued completion.
  void settle() {
    // The order matters: the worker has to end before its completion can be in this thread's event
    // queue. Processing events first could find nothing and leave the model busy.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }

  // Members are destroyed in reverse, so the model goes first, while the camera and view it was
  // given still exist.
  QTemporaryDir folder;
  StillCamera camera;
  WhiteboardView view;
  WhiteboardViewModel model;
};

TEST_F(WhiteboardViewModelTest, CapturesSaveInTheChosenFormatOnceAtATime) {
  // The number goes on from 001 to 003 although the suffix changes. Index 5 is a video format for
  // the panel, yet a still capture under it writes a JPEG.
  struct Case {
    int formatIndex;
    const char* file;
  } cases[] = {{0, "IMG_001.bmp"}, {2, "IMG_002.jpg"}, {5, "IMG_003.jpg"}};
  for (const Case& c : cases) {
    model.setOutputFormatIndex(c.formatIndex);
    QSignalSpy saved(&model, &WhiteboardViewModel::captureRequested);
    model.captureScreen();
    model.captureScreen();  // ignored while the first is saved
    settle();
    EXPECT_EQ(saved.size(), 1) << c.file;
    EXPECT_TRUE(QFile::exists(folder.filePath(c.file))) << c.file;
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
  EXPECT_FALSE(model.isBusy());
}

TEST_F(WhiteboardViewModelTest, CaptureFailuresAreReported) {
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  // Nothing can be created under /proc, so the write itself fails and the error is checked only
  // after settle().
  model.setSavePath(QStringLiteral("/proc/no-such-folder"));
  model.captureScreen();
  settle();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.last().at(0).toString(), QStringLiteral("保存图像失败"));
  EXPECT_FALSE(model.isBusy());
  camera.frame = QImage();
  // A null frame is refused before any background work, so its error is there without settle().
  model.captureScreen();
  EXPECT_EQ(errors.last().at(0).toString(), QStringLiteral("无法获取当前帧"));
}

TEST_F(WhiteboardViewModelTest, FrozenCapturesTakeTheFrozenPicture) {
  model.toggleFreeze();
  EXPECT_TRUE(camera.paused);
  camera.frame.fill(Qt::red);  // the camera moves on
  // PNG keeps the colour exactly, which the comparison with pure green needs; a JPEG could shift
  // it.
  model.setOutputFormatIndex(1);
  model.captureScreen();
  settle();
  const QImage saved(folder.filePath("IMG_001.png"));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.pixelColor(5, 5), QColor(Qt::green));
  model.toggleFreeze();
  EXPECT_FALSE(camera.paused);
}

TEST_F(WhiteboardViewModelTest, ToolSettingsEmitOncePerChange) {
  QSignalSpy width(&model, &WhiteboardViewModel::penWidthChanged);
  QSignalSpy tools(&model, &WhiteboardViewModel::toolSettingsChanged);
  // Widths are held to 1 to 50: 0 becomes 1, 80 becomes 50, and the last 50 is no change, so two
  // width signals follow.
  model.setPenWidth(0);
  EXPECT_EQ(model.penWidth(), 1);
  model.setPenWidth(80);
  EXPECT_EQ(model.penWidth(), 50);
  model.setPenWidth(50);
  EXPECT_EQ(width.size(), 2);
  model.setCurrentTool(1);  // already the pencil
  model.setCurrentTool(3);
  // Two width changes and one tool change share this signal; choosing the current tool again adds
  // nothing.
  EXPECT_EQ(tools.size(), 3);
  QSignalSpy annotations(&model, &WhiteboardViewModel::annotationsChanged);
  QSignalSpy undo(&model, &WhiteboardViewModel::undoStateChanged);
  model.clearAnnotations();
  EXPECT_EQ(annotations.size(), 1);
  EXPECT_EQ(undo.size(), 1);
}

TEST_F(WhiteboardViewModelTest, SettingsObject) {
  ConfigService config;
  WhiteboardViewModel fresh;
  EXPECT_EQ(fresh.outputEffectIndex(), 0);
  // Loading fills in its own defaults for missing keys, so the effect goes from the constructor's
  // 0 to 2.
  fresh.loadConfig(&config);  // no "Whiteboard" object yet
  EXPECT_EQ(fresh.outputEffectIndex(), 2);
  EXPECT_EQ(fresh.outputFormatIndex(), 2);

  config.setModuleConfig("Whiteboard", QJsonObject{{"output_effect", 1},
                                                   {"output_format", 5},
                                                   {"naming_method", 1},
                                                   {"name_prefix", "Board"},
                                                   {"save_path", "/no/such/folder"}});
  QSignalSpy format(&model, &WhiteboardViewModel::outputFormatChanged);
  model.loadConfig(&config);
  EXPECT_EQ(model.outputEffectIndex(), 1);
  EXPECT_EQ(model.outputFormatIndex(), 5);
  EXPECT_EQ(format.size(), 1);
  EXPECT_EQ(model.namePrefix(), "Board");
  EXPECT_EQ(model.savePath(), folder.path());  // a missing folder is ignored
  model.saveConfig(&config);
  const QJsonObject saved = config.moduleConfig("Whiteboard");
  // The refused folder must not be written back; the path still in use is.
  EXPECT_EQ(saved.value("save_path").toString(), folder.path());
  EXPECT_EQ(saved.value("naming_method").toInt(), 1);
}

TEST_F(WhiteboardViewModelTest, RecordingThroughTheServiceWithItsPanel) {
  RecordingService service;
  service.setFrameSource(&camera);
  model.setRecordingService(&service);
  WhiteboardSettingsPanel panel;
  panel.setViewModel(&model);
  // Index 5 is a video format, which turns the photo button into the record button.
  model.setOutputFormatIndex(5);
  auto* button = panel.findChild<QPushButton*>("photoButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("开始录制"));
  EXPECT_EQ(button->property("action-variant").toString(), "danger");

  QSignalSpy state(&model, &WhiteboardViewModel::recordingStateChanged);
  button->click();
  EXPECT_TRUE(model.isRecording());
  EXPECT_EQ(button->text(), QStringLiteral("停止录制"));
  // The panel is never shown, so isVisible() would be false; isVisibleTo() asks whether the label
  // would show with its panel.
  EXPECT_TRUE(panel.findChild<QLabel*>("durationLabel")->isVisibleTo(&panel));
  model.startRecording(folder.filePath("again.mp4"));  // already recording: nothing
  button->click();
  EXPECT_FALSE(model.isRecording());
  EXPECT_EQ(state.size(), 2);
  EXPECT_EQ(panel.findChild<QLabel*>("durationLabel")->text(), "00:00:00");
  const QStringList videos = QDir(folder.path()).entryList({"IMG_*.mp4"}, QDir::Files);
  EXPECT_EQ(videos.size(), 1);

  // A request the service refuses at once leaves the model idle.
  camera.frame = QImage(1, 1, QImage::Format_RGB32);
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  model.startRecording(folder.filePath("tiny.mp4"));
  EXPECT_FALSE(model.isRecording());
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(WhiteboardViewModelTest, CapturesReserveAListItemThatTheSaveCompletes) {
  ImageListViewModel list;
  model.setImageListViewModel(&list);
  QSignalSpy added(&list, &ImageListViewModel::imageAdded);
  model.captureScreen();
  ASSERT_EQ(list.count(), 1);
  EXPECT_TRUE(list.itemAt(0).loading);  // while the file is written
  settle();
  ASSERT_EQ(list.count(), 1);
  EXPECT_FALSE(list.itemAt(0).loading);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("IMG_001.jpg"));
  // The save fills in the reserved item instead of adding a second one.
  EXPECT_EQ(added.size(), 1);

  model.setSavePath(QStringLiteral("/proc/no-such-folder"));
  model.captureScreen();
  EXPECT_EQ(list.count(), 2);
  // This shifts the placeholder from row 1 to row 0, so a row number remembered at capture time
  // would no longer find it.
  list.removeAt(0);  // an earlier item goes while the capture is saved
  settle();
  EXPECT_EQ(list.count(), 0);  // the failed capture's placeholder, found by its id
}

TEST_F(WhiteboardViewModelTest, RecordingsReserveAListItemForTheirVideo) {
  ImageListViewModel list;
  model.setImageListViewModel(&list);
  RecordingService service;
  service.setFrameSource(&camera);
  model.setRecordingService(&service);
  model.setOutputFormatIndex(5);
  model.startRecording(folder.filePath("board.mp4"));
  ASSERT_TRUE(model.isRecording());
  ASSERT_EQ(list.count(), 1);
  EXPECT_TRUE(list.itemAt(0).loading);
  model.stopRecording();
  // Stopping completes the item before it returns, so no settle() is needed.
  ASSERT_EQ(list.count(), 1);
  EXPECT_FALSE(list.itemAt(0).loading);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("board.mp4"));

  // A request the service refuses at once leaves no item behind.
  camera.frame = QImage(1, 1, QImage::Format_RGB32);
  model.startRecording(folder.filePath("tiny.mp4"));
  EXPECT_EQ(list.count(), 1);
}

TEST(WhiteboardSettingsPanelText, DurationsReadAsHoursMinutesSeconds) {
  // 3725000 ms is 3725 s: one hour (3600), two minutes (120) and 5 s. Hours run past 24 without
  // wrapping, and 999 ms is cut to 0 s, not rounded up.
  struct Case {
    qint64 ms;
    const char* text;
  } cases[] = {{3725000, "01:02:05"}, {0, "00:00:00"}, {360000000, "100:00:00"}, {999, "00:00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(WhiteboardSettingsPanel::formatDuration(c.ms), QString::fromLatin1(c.text)) << c.ms;
  }
}

TEST(WhiteboardSettingsPanelText, ImageAndVideoFormatsChangeTheButton) {
  WhiteboardViewModel model;
  WhiteboardSettingsPanel panel;
  panel.setViewModel(&model);
  auto* button = panel.findChild<QPushButton*>("photoButton");
  EXPECT_EQ(button->text(), QStringLiteral("拍照"));
  model.setOutputFormatIndex(4);
  EXPECT_EQ(button->text(), QStringLiteral("开始录制"));
  // Going back to an image format must restore the colour variant as well as the text.
  model.setOutputFormatIndex(1);
  EXPECT_EQ(button->text(), QStringLiteral("拍照"));
  EXPECT_EQ(button->property("action-variant").toString(), "primary");
}

}  // namespace
