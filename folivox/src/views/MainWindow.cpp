#include "views/MainWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ModuleManager.h"

namespace {

QLabel* placeholder(const QString& text, const char* objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

QFrame* panel(const char* objectName, int width) {
  auto* frame = new QFrame;
  frame->setObjectName(QString::fromLatin1(objectName));
  if (width > 0) frame->setFixedWidth(width);
  return frame;
}

}  // namespace

MainWindow::MainWindow(ModuleManager* modules, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QCoreApplication::applicationName());
  setProperty("dpiScrollableWindow", true);  // the panels scroll by themselves
  QSize size(1280, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  resize(size);

  auto* central = new QWidget;
  central->setObjectName(QStringLiteral("centralWidget"));
  auto* rootLayout = new QVBoxLayout(central);
  rootLayout->setContentsMargins(0, 0, 0, 0);
  rootLayout->setSpacing(0);
  rootLayout->addWidget(buildModuleBar(modules));

  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 12, 12, 12);
  body->setSpacing(12);

  QFrame* left = panel("leftPanel", 240);
  auto* leftLayout = new QVBoxLayout(left);
  auto* devicesTitle = new QLabel(tr("Cameras"));
  devicesTitle->setObjectName(QStringLiteral("panelTitle"));
  leftLayout->addWidget(devicesTitle);
  leftLayout->addWidget(placeholder(tr("No camera connected"), "emptyHint"), 1);
  body->addWidget(left);

  QFrame* centre = panel("centerPanel", 0);
  auto* centreLayout = new QVBoxLayout(centre);
  centreLayout->addWidget(
      placeholder(tr("Connect a document camera to see its live image"), "previewPlaceholder"), 1);
  auto* capture = new QPushButton(tr("Capture"));
  capture->setObjectName(QStringLiteral("captureButton"));
  capture->setEnabled(false);
  centreLayout->addWidget(capture, 0, Qt::AlignHCenter);
  body->addWidget(centre, 1);

  QFrame* right = panel("rightPanel", 280);
  auto* rightLayout = new QVBoxLayout(right);
  auto* settingsTitle = new QLabel(tr("Settings"));
  settingsTitle->setObjectName(QStringLiteral("panelTitle"));
  rightLayout->addWidget(settingsTitle);
  rightLayout->addStretch(1);
  body->addWidget(right);

  rootLayout->addLayout(body, 1);
  setCentralWidget(central);
}

QWidget* MainWindow::buildModuleBar(ModuleManager* modules) {
  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("moduleBar"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(16, 8, 16, 8);
  auto* title = new QLabel(QCoreApplication::applicationName());
  title->setObjectName(QStringLiteral("appTitle"));
  layout->addWidget(title);
  layout->addSpacing(24);

  const std::pair<ModuleManager::ModuleType, QString> entries[] = {
      {ModuleManager::Photo, tr("Photo")},
      {ModuleManager::Document, tr("Document")},
      {ModuleManager::Barcode, tr("Barcode")},
      {ModuleManager::Whiteboard, tr("Whiteboard")},
      {ModuleManager::BookScan, tr("Book")}};
  moduleButtons_.setExclusive(true);
  for (const auto& [type, text] : entries) {
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("moduleButton"));
    button->setCheckable(true);
    button->setChecked(type == ModuleManager::Photo);
    moduleButtons_.addButton(button, type);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  if (modules != nullptr) {
    connect(&moduleButtons_, &QButtonGroup::idClicked, modules, [modules](int id) {
      modules->switchModule(static_cast<ModuleManager::ModuleType>(id));
    });
    connect(modules, &ModuleManager::moduleChanged, this, [this](ModuleManager::ModuleType type) {
      if (QAbstractButton* button = moduleButtons_.button(type)) button->setChecked(true);
    });
  }
  return bar;
}
