#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "core/OwnedTempFile.h"

class QImage;
class QWidget;

namespace imageproc {
class BinaryImage;
}

// Intermediate images of a stage run in debug mode. Each image goes to a temporary PNG at
// once, so that only file names stay in memory until the GUI shows them as tabs.
class DebugImages {
 public:
  using ViewFactory = std::function<QWidget*(const QImage&)>;

  virtual ~DebugImages() = default;
  virtual void add(const imageproc::BinaryImage& image, const QString& label,
                   const ViewFactory& factory = ViewFactory());
  virtual void add(const QImage& image, const QString& label,
                   const ViewFactory& factory = ViewFactory()) = 0;
  virtual bool isEmpty() const = 0;
  // The oldest image's file, moved out; an empty file when none is left.
  virtual OwnedTempFile takeNext(QString* label = nullptr, ViewFactory* factory = nullptr) = 0;
};

class DebugImagesImpl : public DebugImages {
 public:
  using DebugImages::add;
  void add(const QImage& image, const QString& label,
           const ViewFactory& factory = ViewFactory()) override;
  bool isEmpty() const override { return m_items.empty(); }
  OwnedTempFile takeNext(QString* label = nullptr, ViewFactory* factory = nullptr) override;

 private:
  struct Item {
    OwnedTempFile file;
    QString label;
    ViewFactory factory;
  };

  std::deque<std::shared_ptr<Item>> m_items;
};
