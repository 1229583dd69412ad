#pragma once

// Where the last segment lookup ended and which way it was moving; callers that query
// neighbouring positions in order pass the same hint to every call.
struct SearchHint {
  int segment = 0;
  int direction = 1;

  // Moves the hint to `newSegment`, pointing the way it went.
  void moveTo(int newSegment) {
    direction = newSegment < segment ? -1 : 1;
    segment = newSegment;
  }
};
