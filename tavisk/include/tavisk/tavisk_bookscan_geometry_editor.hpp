/* The interactive review of a book page geometry: the caller keeps an edit context, sends one
 * edit at a time through qd_bookscan_edit_geometry and draws the returned geometry and handles.
 * The caller allocates and owns all four records; they hold standard-library members, so caller
 * and library share one toolchain. Fields stay in this order (the layout is checked on x86-64). */
#ifndef TAVISK_BOOKSCAN_GEOMETRY_EDITOR_HPP
#define TAVISK_BOOKSCAN_GEOMETRY_EDITOR_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_point.hpp"
#include "tavisk/tavisk_export.h"

using qd_bookscan_polyline = std::vector<qd_bookscan_point>;

/* A detected or edited page geometry in flat form. Boundaries per page: 0 top, 1 right,
 * 2 bottom, 3 left, each running from one corner to the next clockwise. */
struct qd_bookscan_edited_geometry {
  int32_t page_count = 1;
  uint8_t valid = 0;
  uint8_t needs_review = 1;
  uint8_t partial = 0;
  uint8_t boundary_risk = 0;
  uint8_t experimental_partition = 0;
  uint8_t partition_candidate = 0;
  int32_t source_width = 0;
  int32_t source_height = 0;
  qd_bookscan_polyline quad[2];
  qd_bookscan_polyline outline[2];
  qd_bookscan_polyline spine; /* top to bottom */
  std::vector<qd_bookscan_polyline> boundaries[2];
  qd_bookscan_polyline analysis_inner_boundary[2];
  int32_t analysis_inner_edge[2] = {-1, -1}; /* boundary index 0..3, -1 none */
  int32_t output_width_0 = -1;
  int32_t output_height_0 = -1;
  int32_t output_width_1 = -1;
  int32_t output_height_1 = -1;
  qd_bookscan_point spine_top;
  qd_bookscan_point spine_bottom;
  uint8_t caller_data[32] = {}; /* not interpreted by the library */
  std::string method;
  std::string message;
  std::string partition_reason;
};

/* kind: 0 reset, 2 move, 3 constrained move, 4 curve midpoint; others only re-evaluate. */
struct qd_bookscan_geometry_edit {
  int32_t kind = 1;
  const qd_bookscan_edited_geometry* source = nullptr; /* reset only; may be null */
  int32_t image_width = 0;                             /* reset only */
  int32_t image_height = 0;                            /* reset only */
  int32_t handle = -1;                                 /* moves and curve midpoint */
  double x = 0;
  double y = 0;
};

struct qd_bookscan_edit_output {
  qd_bookscan_edited_geometry geometry;
  qd_bookscan_polyline handles;          /* every handle, in handle order */
  qd_bookscan_polyline page_polygons[2]; /* closed polygon per page; the second with two pages */
};

/* The whole editor state, kept by the caller between calls and passed back unchanged. */
struct qd_bookscan_edit_context {
  qd_bookscan_polyline outer_quad;
  qd_bookscan_polyline spine_handles; /* top to bottom */
  /* page 0 top, page 0 bottom, page 1 top, page 1 bottom, left side, right side */
  qd_bookscan_point curve_handles[6];
  uint8_t edited = 0;
  std::vector<qd_bookscan_polyline> page_boundaries[2];
  qd_bookscan_polyline inner_boundary[2];
  int32_t inner_edge[2] = {-1, -1};
  std::vector<double> inner_parameters[2];
  int32_t page_sizes[2][2] = {{-1, -1}, {-1, -1}}; /* width, height per page */
  uint8_t page_edited[2] = {0, 0};
  std::vector<double> merged_parameters;
  qd_bookscan_polyline merged_spine;
  std::vector<double> spine_parameters[2];
  std::vector<double> curve_parameters[8]; /* page x 4 + edge */
  int32_t image_size[2] = {0, 0};
  uint8_t two_pages = 1;
  uint8_t partial = 0;
  uint8_t constrained = 0;
  uint8_t baseline_usable = 0;
  qd_bookscan_edited_geometry baseline;
};

TAVISK_BEGIN_DECLS

/* Applies one edit to the context and writes the judged geometry and every handle into the
 * output. Returns at once, touching nothing, when a pointer is null. */
TAVISK_API void qd_bookscan_edit_geometry(qd_bookscan_edit_context* context,
                                          const qd_bookscan_geometry_edit* edit,
                                          qd_bookscan_edit_output* output);

TAVISK_END_DECLS

#endif
