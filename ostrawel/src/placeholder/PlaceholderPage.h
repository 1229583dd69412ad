// The page a scan delivers when it cannot get a camera image: a white page with a grey frame and
// a bilingual message telling the user what to do.
#pragma once

#include <cstdint>

#include "protocol/WiaProtocol.h"

enum class PlaceholderKind { LaunchApplication = 0, ConnectCamera = 1, CameraBusy = 2 };

const char* placeholderText(PlaceholderKind kind);

// Font size min(lines / 10, width / 24) clamped to 16..96, margin max(12, min(width, lines) / 16).
std::uint32_t placeholderFontSize(std::uint32_t width, std::uint32_t lines);
std::uint32_t placeholderMargin(std::uint32_t width, std::uint32_t lines);

// Fills `image` in the request's size and format (blue-green-red rows for colour); false when
// the size is 0 or above 16000 on either side.
bool renderPlaceholderPage(const quendal::wia::CaptureRequest& request, PlaceholderKind kind,
                           quendal::wia::CapturedImage& image);
