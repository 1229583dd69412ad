#include "interaction/ZoneModeListener.h"

// Out of line, so the meta-object of the type lives in the library.
ZoneModeListener::~ZoneModeListener() = default;
