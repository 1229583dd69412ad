/* Script of the fake OCR engine library: a test loads the library itself (so it stays loaded
 * while the SDK loads and unloads it) and calls these through dlsym. */
#ifndef FAKE_OCR_ENGINE_CONTROL_H
#define FAKE_OCR_ENGINE_CONTROL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Back to the defaults: languages
 * "English=eng;ChinesePRC=chi_sim;ChineseTaiwan=chi_tra;Russian=rus", text "fake text", nothing
 * fails, InitializeEngine succeeds, no calls recorded. */
typedef void (*fake_ocr_reset_fn)(void);
/* Languages as "Name=base,base;Name=base"; an empty text offers none. */
typedef void (*fake_ocr_set_languages_fn)(const char* languages);
/* The recognised text of every page: words split at spaces, lines at line feeds. */
typedef void (*fake_ocr_set_text_fn)(const char* text);
/* Makes the named object method answer `code` (1: success without an object) with the
 * description (null for none). */
typedef void (*fake_ocr_fail_fn)(const char* operation, int32_t code, const char* description);
/* The result InitializeEngine gives, and whether it hands out an engine. */
typedef void (*fake_ocr_set_initialize_fn)(int32_t code, int32_t give_engine);
/* Every method called and every recognition since the reset, one a line. */
typedef const char* (*fake_ocr_calls_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
