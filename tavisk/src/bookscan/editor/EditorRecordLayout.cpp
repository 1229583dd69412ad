// The editor's records cross the library boundary by layout: the desktop application is built
// against the same header, but a reordered or resized field would still corrupt every call.
// These are the offsets of the x86-64 build with the GNU standard library.

#include <cstddef>

#include "tavisk/tavisk_bookscan_geometry_editor.hpp"
#include "tavisk/tavisk_bookscan_page_selection.hpp"

#if defined(__x86_64__) && defined(__GLIBCXX__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// x and y are two doubles without padding. Points sit in contiguous arrays, so this size is also
// the step from one point to the next.
static_assert(sizeof(qd_bookscan_point) == 16);

static_assert(offsetof(qd_bookscan_edited_geometry, valid) == 4);
static_assert(offsetof(qd_bookscan_edited_geometry, partition_candidate) == 9);
static_assert(offsetof(qd_bookscan_edited_geometry, source_width) == 12);
static_assert(offsetof(qd_bookscan_edited_geometry, quad) == 24);
static_assert(offsetof(qd_bookscan_edited_geometry, spine) == 120);
// A vector of this library holds three pointers, 24 bytes, so the spine that starts at 120 ends at
// 144.
static_assert(offsetof(qd_bookscan_edited_geometry, boundaries) == 144);
static_assert(offsetof(qd_bookscan_edited_geometry, analysis_inner_edge) == 240);
static_assert(offsetof(qd_bookscan_edited_geometry, output_width_0) == 248);
static_assert(offsetof(qd_bookscan_edited_geometry, output_height_1) == 260);
// The 32-bit output sizes fill 248 to 263, and 264 is already a multiple of 8, so the point needs
// no padding in front.
static_assert(offsetof(qd_bookscan_edited_geometry, spine_top) == 264);
static_assert(offsetof(qd_bookscan_edited_geometry, caller_data) == 296);
static_assert(offsetof(qd_bookscan_edited_geometry, method) == 328);
static_assert(offsetof(qd_bookscan_edited_geometry, partition_reason) == 392);
// A string takes 32 bytes in this library: 392 + 32 = 424. The same 424 returns below as the
// offset of handles, because a whole geometry lies in front of them.
static_assert(sizeof(qd_bookscan_edited_geometry) == 424);

static_assert(offsetof(qd_bookscan_geometry_edit, source) == 8);
static_assert(offsetof(qd_bookscan_geometry_edit, handle) == 24);
// The handle ends at 28, and the double moves up to the next multiple of 8.
static_assert(offsetof(qd_bookscan_geometry_edit, x) == 32);
static_assert(sizeof(qd_bookscan_geometry_edit) == 48);

static_assert(offsetof(qd_bookscan_edit_output, handles) == 424);
static_assert(offsetof(qd_bookscan_edit_output, page_polygons) == 448);
static_assert(sizeof(qd_bookscan_edit_output) == 496);

static_assert(offsetof(qd_bookscan_edit_context, curve_handles) == 48);
static_assert(offsetof(qd_bookscan_edit_context, edited) == 144);
static_assert(offsetof(qd_bookscan_edit_context, page_boundaries) == 152);
static_assert(offsetof(qd_bookscan_edit_context, inner_edge) == 248);
static_assert(offsetof(qd_bookscan_edit_context, inner_parameters) == 256);
static_assert(offsetof(qd_bookscan_edit_context, page_sizes) == 304);
static_assert(offsetof(qd_bookscan_edit_context, page_edited) == 320);
static_assert(offsetof(qd_bookscan_edit_context, merged_parameters) == 328);
static_assert(offsetof(qd_bookscan_edit_context, curve_parameters) == 424);
// The eight parameter vectors, indexed by page * 4 + edge, take 8 * 24 = 192 bytes: 424 + 192 =
// 616.
static_assert(offsetof(qd_bookscan_edit_context, image_size) == 616);
static_assert(offsetof(qd_bookscan_edit_context, two_pages) == 624);
static_assert(offsetof(qd_bookscan_edit_context, baseline_usable) == 627);
// The last one-byte flag ends at 628 and the geometry needs 8-byte alignment, which gives 632. The
// record then ends at 632 + 424 = 1056, so a change in the size of the geometry breaks these
// asserts too.
static_assert(offsetof(qd_bookscan_edit_context, baseline) == 632);
static_assert(sizeof(qd_bookscan_edit_context) == 1056);

static_assert(offsetof(qd_bookscan_single_page_request, width) == 4);
static_assert(offsetof(qd_bookscan_single_page_request, first_outline) == 16);
static_assert(offsetof(qd_bookscan_single_page_request, method) == 64);
static_assert(sizeof(qd_bookscan_single_page_request) == 96);
static_assert(offsetof(qd_bookscan_single_page_choice, reason) == 8);
static_assert(sizeof(qd_bookscan_single_page_choice) == 32);

#pragma GCC diagnostic pop
#endif
