#pragma once

#include <QWidget>

class QLabel;

// Shown in place of an image view when a page cannot be shown: a warning icon beside a plain
// or rich-text message. Subclasses act on clicked links by overriding linkActivated.
class ErrorWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ErrorWidget(const QString& text, Qt::TextFormat format = Qt::AutoText);

  QLabel* textLabel() const { return m_textLabel; }

 protected slots:
  virtual void linkActivated(const QString& link);

 private:
  void setupUi();

  QLabel* m_imageLabel = nullptr;
  QLabel* m_textLabel = nullptr;
};
