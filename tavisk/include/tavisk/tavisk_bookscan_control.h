/* Run control of book processing: a cancel flag, a time limit and stage reports per thread. */
#ifndef TAVISK_BOOKSCAN_CONTROL_H
#define TAVISK_BOOKSCAN_CONTROL_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"

TAVISK_BEGIN_DECLS

/* `stage` is valid only during the call; called only on the thread that set the control. */
typedef void (*qd_bookscan_progress_callback)(const char* stage, void* user);

/* Installs a control on the calling thread until the matching qd_bookscan_clear_control.
 * `cancel` (may be null) is read, never written: a nonzero byte stops the work; it must stay
 * valid until the clear and until every task started under the control has ended.
 * `time_limit_ms` <= 0 means no limit of its own; an enclosing earlier deadline always wins. */
TAVISK_API void qd_bookscan_set_control(const uint8_t* cancel, int32_t time_limit_ms,
                                        qd_bookscan_progress_callback progress, void* user);
/* Restores the control that was in force before the matching set (none when unbalanced). */
TAVISK_API void qd_bookscan_clear_control(void);

TAVISK_END_DECLS

#endif
