// Turns a camera frame into the pixel rows a scan asked for: the window's share of the frame,
// resampled to the output size, in blue-green-red or grey bytes.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>

#include "protocol/WiaProtocol.h"

namespace quendal::wia {

Status convertFrame(const QImage& frame, const CaptureRequest& request, CapturedImage& image);

// The largest resolution by area, the first of equal areas; an invalid size when none is usable.
QSize bestResolution(const QList<QSize>& resolutions);

}  // namespace quendal::wia
