#pragma once

#include <QMainWindow>
#include <QPointF>
#include <QSizeF>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/Dpi.h"
#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/PageId.h"
#include "interaction/ImageViewInfoListener.h"
#include "interaction/ZoneModeListener.h"

// A status-bar widget of the host that hears both the views and the zone editors, and keeps a
// log of what it heard.
class HostStatusWidget : public QWidget, public ImageViewInfoListener, public ZoneModeListener {
 public:
  using QWidget::QWidget;

  void updateMousePos(const QPointF& pos) override {
    mousePos = pos;
    log << "pos";
  }
  void updatePhysSize(const QSizeF& size) override {
    physSize = size;
    log << "size";
  }
  void updateDpi(const Dpi& value) override {
    dpi = value;
    log << "dpi";
  }
  void clearImageViewInfo() override { log << "clear"; }
  void zoneModeChanged(ZoneCreationMode mode) override {
    zoneMode = mode;
    log << QString("mode %1").arg(int(mode));
  }
  void zoneModeProviderStopped() override { log << "stopped"; }

  QStringList log;
  QPointF mousePos;
  QSizeF physSize;
  Dpi dpi;
  int zoneMode = -1;
};

// The host's main window as the stages see it: the image view in the middle, the listener in
// a frame inside the status bar (so it is found as a grandchild).
class HostWindow : public QMainWindow, public FilterUiInterface {
 public:
  HostWindow() {
    auto* frame = new QWidget(statusBar());
    status = new HostStatusWidget(frame);
    statusBar()->addWidget(frame);
  }

  void showOptionsPanel(FilterOptionsWidget* panel, Ownership ownership) override {
    if (ownership == TRANSFER_OWNERSHIP) m_ownedPanel.reset(panel);
  }
  void showImageView(QWidget* view, Ownership ownership, DebugImages* = nullptr,
                     bool = true) override {
    setCentralWidget(view);
    if (ownership == KEEP_OWNERSHIP) m_lentView = view;
  }
  void invalidateThumbnail(const PageId&) override {}
  void invalidateAllThumbnails() override {}
  std::shared_ptr<AbstractCommand<void>> relinkCommand() override { return nullptr; }

  ~HostWindow() override {
    // A lent view stays its owner's.
    if (m_lentView && centralWidget() == m_lentView) takeCentralWidget();
  }

  HostStatusWidget* status;

 private:
  std::unique_ptr<FilterOptionsWidget> m_ownedPanel;
  QWidget* m_lentView = nullptr;
};
