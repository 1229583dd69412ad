#pragma once

#include <QObject>

// What the host's status bar holds to hear about the image under the cursor; image views look
// for it in the host's object tree by its type when they are first shown.
class ImageViewInfoListener : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~ImageViewInfoListener() override;
};
