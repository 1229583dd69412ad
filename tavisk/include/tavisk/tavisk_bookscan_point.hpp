// A point of the book-scan C++ records: source-photo pixels, x to the right, y downward.
#ifndef TAVISK_BOOKSCAN_POINT_HPP
#define TAVISK_BOOKSCAN_POINT_HPP

#ifndef __cplusplus
#error "The book-scan geometry records hold standard-library members: include them from C++."
#endif

struct qd_bookscan_point {
  double x = 0;
  double y = 0;
};

#endif
