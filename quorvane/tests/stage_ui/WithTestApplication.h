#pragma once

#include "TestApplication.h"

// A fixture base listed first: the application exists before the fixture's widget members.
struct WithTestApplication {
  WithTestApplication() { testApplication(); }
};
