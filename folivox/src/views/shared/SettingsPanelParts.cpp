#include "views/shared/SettingsPanelParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace settingsPanel {

const QVector<Entry>& captureModeEntries() {
  static const QVector<Entry> entries = {{0, "手动拍照"}, {1, "自动拍照"}, {2, "定时拍照"}};
  return entries;
}

const QVector<Entry>& intervalEntries() {
  static const QVector<Entry> entries = {
      {3, "3", false}, {5, "5", false}, {7, "7", false}, {10, "10", false}};
  return entries;
}

const QVector<Entry>& cropEntries() {
  static const QVector<Entry> entries = {
      {0, "不裁剪"}, {1, "自动裁剪"}, {2, "自动裁剪(多图)"}, {3, "自定义"}, {4, "自定义(矩形)"}};
  return entries;
}

const QVector<Entry>& effectEntries() {
  static const QVector<Entry> entries = {
      {0, "原图"}, {1, "灰度"}, {2, "黑白"}, {3, "黑白（保留印章）"}};
  return entries;
}

const QVector<Entry>& namingEntries() {
  static const QVector<Entry> entries = {{0, "序列号"}, {1, "日期时间"}, {2, "无后缀"}};
  return entries;
}

QVBoxLayout* addScanOptions(QWidget* panel, QVBoxLayout* panelLayout) {
  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* options = new QWidget(scroll);
  options->setObjectName(QStringLiteral("scanOptions"));
  auto* column = new QVBoxLayout(options);
  column->setContentsMargins(15, 10, 15, 10);
  column->setSpacing(6);
  scroll->setWidget(options);
  panelLayout->addWidget(scroll, 1);
  return column;
}

void fillCombo(QComboBox* combo, const char* context, const QVector<Entry>& entries) {
  for (const Entry& entry : entries) {
    const QString text = entry.translated ? QCoreApplication::translate(context, entry.text)
                                          : QString::fromUtf8(entry.text);
    combo->addItem(text, entry.value);
  }
}

void refillCombo(QComboBox* combo, const char* context, const QVector<Entry>& entries) {
  const int value = selectedValue(combo);
  const QSignalBlocker block(combo);
  combo->clear();
  fillCombo(combo, context, entries);
  selectValue(combo, value);
}

bool selectValue(QComboBox* combo, int value) {
  const int index = combo->findData(value);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  return true;
}

int selectedValue(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

void setActionVariant(QPushButton* button, const char* variant, const QString& text) {
  button->setProperty("action-variant", QString::fromLatin1(variant));
  button->style()->unpolish(button);
  button->style()->polish(button);
  button->setText(text);
}

}  // namespace settingsPanel
