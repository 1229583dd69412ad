// The big countdown number of timed and automatic captures, drawn over a dimmed preview.
#pragma once

class QPainter;
class QRect;

// Dims `area` with black at alpha 100 and draws `number` centred in white, 120 px bold; with
// `shadow` a black copy at alpha 100 lies 3 px lower right.
void paintCountdownNumber(QPainter& painter, const QRect& area, int number, bool shadow);
