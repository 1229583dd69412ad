#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include "core/DebugImages.h"

// Keeps only the labels of the debug images offered to it.
class CountingDebugSink : public DebugImages {
 public:
  using DebugImages::add;
  void add(const QImage& image, const QString& label, const ViewFactory&) override {
    EXPECT_FALSE(image.isNull()) << label.toStdString();
    labels << label;
  }
  bool isEmpty() const override { return labels.isEmpty(); }
  OwnedTempFile takeNext(QString*, ViewFactory*) override { return OwnedTempFile(); }
  QStringList labels;
};
