#pragma once

#include <vector>

namespace imageproc {

// Positions begin .. end - 1 of a profile.
struct Span {
  int begin;
  int end;
};

// Turns an occupancy profile into spans of occupied positions separated by gaps of at
// least minGapLength empty (zero) positions; shorter gaps are absorbed into their span.
class RunSpanFinder {
 public:
  RunSpanFinder(int minSpanLength, int minGapLength)
      : m_minSpanLength(minSpanLength), m_minGapLength(minGapLength) {}

  // Calls receiver(Span) once per span of at least minSpanLength, in increasing order.
  template <typename Receiver>
  void find(const std::vector<int>& profile, Receiver&& receiver) const {
    const int size = int(profile.size());
    int lastEnd = -m_minGapLength;
    int spanStart = -m_minGapLength;
    int pos = 0;
    auto report = [&] {
      if (lastEnd - spanStart >= m_minSpanLength) {
        receiver(Span{spanStart, lastEnd});
      }
    };
    while (true) {
      while (pos < size && profile[pos] == 0) {
        ++pos;
      }
      if (pos - lastEnd >= m_minGapLength) {
        report();
        spanStart = pos;
      }
      if (pos >= size) {
        break;
      }
      while (pos < size && profile[pos] != 0) {
        ++pos;
      }
      lastEnd = pos;
    }
    report();
  }

 private:
  int m_minSpanLength;
  int m_minGapLength;
};

}  // namespace imageproc
