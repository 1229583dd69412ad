#pragma once

class ImageViewInfoListener;
class QObject;
class ZoneModeListener;

// The object itself when it implements the listener, else the first implementer among its
// descendants, each child searched through before the next; null when none (or no object).
ImageViewInfoListener* findImageViewInfoListener(QObject* object);
ZoneModeListener* findZoneModeListener(QObject* object);
