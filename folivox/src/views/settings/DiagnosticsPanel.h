// The settings dialog's device-diagnostics page: a short system summary and the connected
// video devices as the SDK's device diagnostics see them, kept current while shown; copies the
// whole diagnostic summary and exports the diagnostics archive off the GUI thread.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "services/DiagnosticsService.h"

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

// A read-only text view exactly as high as its text (at least 90 px).
class ContentSizedSummary : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ContentSizedSummary(QWidget* parent = nullptr);

  void scheduleHeightUpdate();
  void updateHeight();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool pending_ = false;
  bool updating_ = false;
};

class DiagnosticsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit DiagnosticsPanel(DiagnosticsService* service, QWidget* parent = nullptr);

  void refresh();
  void updateView(bool rebuildDevices);
  void retranslateUi();
  void copyDeviceInfo();
  void exportDiagnostics();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The destination the user picks in the save-file dialog; empty when cancelled.
  virtual QString askExportPath();

 private:
  void onExportFinished(const QString& path, const QString& result);

  QPointer<DiagnosticsService> service_;
  DiagnosticsSnapshot snapshot_;
  QString summaryText_;
  QLabel* heading_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* summaryTitle_ = nullptr;
  ContentSizedSummary* summary_ = nullptr;
  QLabel* devicesTitle_ = nullptr;
  QLabel* count_ = nullptr;
  QTreeWidget* devices_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QTimer* refreshTimer_ = nullptr;
  QLabel* status_ = nullptr;
  bool exporting_ = false;
};
