/* Choosing one page of a book photo: the left, the right, or the better scored one.
 * The request holds standard-library members: caller and library share one toolchain. */
#ifndef TAVISK_BOOKSCAN_PAGE_SELECTION_HPP
#define TAVISK_BOOKSCAN_PAGE_SELECTION_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_point.hpp"
#include "tavisk/tavisk_export.h"

struct qd_bookscan_single_page_request {
  uint8_t valid = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t page_count = 0;                        /* 1 or 2 */
  std::vector<qd_bookscan_point> first_outline;  /* left page */
  std::vector<qd_bookscan_point> second_outline; /* right page; ignored for one page */
  std::string method;                            /* the detection's method text */
};

struct qd_bookscan_single_page_choice {
  int32_t page = -1;            /* index into the detection's pages, -1 none */
  int32_t side = -1;            /* 0 left, 1 right, -1 none */
  const char* reason = nullptr; /* static text */
  double first_score = 0;
  double second_score = 0;
};

TAVISK_BEGIN_DECLS

/* side: -1 automatic, 0 left, 1 right. A null choice does nothing; every other outcome, a null
 * request included, is written into the choice. */
TAVISK_API void qd_bookscan_select_single_page(const qd_bookscan_single_page_request* request,
                                               int32_t side,
                                               qd_bookscan_single_page_choice* choice);

TAVISK_END_DECLS

#endif
