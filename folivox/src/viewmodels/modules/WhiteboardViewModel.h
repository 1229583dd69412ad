// The whiteboard module's state and commands: drawing-tool settings the view follows, the flags
// the user interface shows, screen capture, recording and the "Whiteboard" settings object.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <memory>

#include "services/CameraFrameSource.h"
#include "services/CaptureFileOutput.h"
#include "viewmodels/modules/ModuleViewModel.h"
#include "views/modules/whiteboard/AnnotationTool.h"

// Pointers are all this header needs of these classes, so forward declarations do; code that calls
// into them must include their headers.
class OutputService;
class RecordingService;
class WhiteboardView;

// Undo and redo do no work here: the slots emit a request, a listener carries it out, and the
// resulting flags come back as arguments of updateUndoState and setHasAnnotations. The setters
// written inline store their value without a signal.
class WhiteboardViewModel : public ModuleViewModel {
  Q_OBJECT
  Q_PROPERTY(int currentTool READ currentTool WRITE setCurrentTool NOTIFY currentToolChanged)
  Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor NOTIFY penColorChanged)
  Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth NOTIFY penWidthChanged)
  Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
  Q_PROPERTY(bool hasAnnotations READ hasAnnotations NOTIFY annotationsChanged)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)
  Q_PROPERTY(bool isFrozen READ isFrozen NOTIFY frozenChanged)
  Q_PROPERTY(bool isRecording READ isRecording NOTIFY recordingStateChanged)
  Q_PROPERTY(qint64 recordingDuration READ recordingDuration NOTIFY recordingDurationChanged)

 public:
  explicit WhiteboardViewModel(QObject* parent = nullptr);
  ~WhiteboardViewModel() override;

  void setCameraViewModel(SharedCameraViewModel* camera) override;
  // Tests; not owned.
  void setFrameSource(CameraFrameSource* source) { frames_ = source; }
  void setRecordingService(RecordingService* service);
  // Captures are then written through the output service (by default with Qt's writers).
  void setOutputService(OutputService* service);
  // Tests; not owned.
  void setCaptureOutput(CaptureFileOutput* output) { output_ = output; }
  void setView(WhiteboardView* view);

  int currentTool() const { return tool_; }
  QColor penColor() const { return penColor_; }
  int penWidth() const { return penWidth_; }
  QColor fillColor() const { return fillColor_; }
  bool hasAnnotations() const { return hasAnnotations_; }
  bool canUndo() const { return canUndo_; }
  bool canRedo() const { return canRedo_; }
  bool isFrozen() const { return frozen_; }
  bool isRecording() const { return recording_; }
  qint64 recordingDuration() const { return duration_; }
  int outputEffectIndex() const { return effectIndex_; }
  int outputFormatIndex() const { return formatIndex_; }
  int namingMethodIndex() const { return namingIndex_; }
  QString namePrefix() const { return prefix_; }
  int sequenceNumber() const { return sequence_; }

  // The image format of a capture (BMP, PNG, JPG, TIF; video indexes save JPG) and the
  // recording's container (0 MP4, 1 AVI, 2 FLV) of a format index.
  static int captureFormatOf(int formatIndex);
  static int recordingFormatOf(int formatIndex);

 public slots:
  void setCurrentTool(int tool);
  void setPenColor(const QColor& color);
  void setPenWidth(int width);
  void setFillColor(const QColor& color);
  void clearAnnotations();
  // canUndo_ is not tested first, so a listener can get this request when there is nothing to
  // undo.
  void undo() { emit undoRequested(); }
  void redo() { emit redoRequested(); }
  void saveWithAnnotations() { emit captureRequested(); }
  void saveAnnotationsOnly() { emit captureRequested(); }
  void captureScreen();
  void updateUndoState(bool canUndo, bool canRedo);
  void setHasAnnotations(bool has);
  void toggleFreeze();
  void startRecording(const QString& outputFile);
  void stopRecording();
  void pauseRecording();
  void resumeRecording();
  void updateAnnotationSnapshot();
  // Stored as given, with no range check and no signal; a view that shows the index has to read it
  // back.
  void setOutputEffectIndex(int index) { effectIndex_ = index; }
  void setOutputFormatIndex(int index);
  void setNamingMethodIndex(int index) { namingIndex_ = index; }
  void setNamePrefix(const QString& prefix) { prefix_ = prefix; }
  void setSavePath(const QString& path) override;
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

 signals:
  void currentToolChanged();
  void penColorChanged();
  void penWidthChanged();
  void fillColorChanged();
  void annotationsChanged();
  void undoStateChanged();
  // Carries all four settings together, so a receiver can apply them without reading properties
  // back one by one.
  void toolSettingsChanged(AnnotationTool tool, const QColor& penColor, int penWidth,
                           const QColor& fillColor);
  void clearRequested();
  void undoRequested();
  void redoRequested();
  void captureRequested();
  void frozenChanged();
  void recordingStateChanged();
  void recordingDurationChanged();
  void outputFormatChanged(int index);

 private slots:
  void onRecordingStopped(const QString& filePath);
  void onRecordingError(const QString& error);
  void onDurationChanged(qint64 ms);

 private:
  void emitToolSettings();
  // The picture captures and recordings take: the frozen one while frozen.
  QImage pictureNow() const;
  // An output set from outside wins over the owned one. With neither in place the result is null.
  CaptureFileOutput* output() const { return output_ != nullptr ? output_ : ownOutput_.get(); }
  void finishCapture(const QImage& image, const QString& path, bool saved,
                     const QString& placeholder);
  // The list picture of a recording: the camera's picture, or dark grey without one.
  QImage listPicture() const;
  void dropRecordingPlaceholder();

  // Owning side of the pair; frames_ below is the pointer that setFrameSource redirects, which
  // leaves this object alive and untouched.
  std::unique_ptr<CameraFrameSource> ownFrames_;
  // Never deleted through this pointer, so a source passed to setFrameSource must live as long as
  // it is used here.
  CameraFrameSource* frames_ = nullptr;
  std::unique_ptr<CaptureFileOutput> ownOutput_;
  CaptureFileOutput* output_ = nullptr;
  // QPointer turns null by itself when the service is destroyed elsewhere, so test it before each
  // use. The same goes for view_.
  QPointer<RecordingService> recordingService_;
  QPointer<WhiteboardView> view_;
  // Kept as int to match the currentTool property, while toolSettingsChanged carries the enum, so
  // a cast is needed between them.
  int tool_ = static_cast<int>(AnnotationTool::Pencil);
  QColor penColor_{255, 50, 50, 255};
  int penWidth_ = 10;
  // Alpha is 0, so filling with this color leaves no visible mark until another one is chosen.
  QColor fillColor_ = Qt::transparent;
  bool hasAnnotations_ = false;
  bool canUndo_ = false;
  bool canRedo_ = false;
  bool frozen_ = false;
  // QImage shares its pixels until one copy is written to, so holding a frame here does not by
  // itself duplicate the picture.
  QImage frozenFrame_;
  bool recording_ = false;
  // In milliseconds, like the argument of onDurationChanged: a recording of 90 seconds reads
  // 90000.
  qint64 duration_ = 0;
  QString recordingPlaceholder_;  // id of the running recording's image-list item
  int effectIndex_ = 0;
  // Counted from 0 in the order listed at captureFormatOf (BMP, PNG, JPG, TIF), 2 is JPG.
  int formatIndex_ = 2;
  int namingIndex_ = 0;
  QString prefix_ = QStringLiteral("IMG");
  // Has a getter but no setter, so only this class's own members can change it.
  int sequence_ = 1;
};
