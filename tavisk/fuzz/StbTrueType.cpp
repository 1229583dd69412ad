// stb_truetype's code built into the fuzz targets with their instrumentation, in place of
// Debian's prebuilt libstb, so the sanitizers see every read it makes of a font file.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
