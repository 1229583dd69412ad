/* A runtime whose entry point offers no function table of any version. */
#include <stddef.h>
#include <stdint.h>

typedef struct FakeApiBase {
  const void* (*GetApi)(uint32_t version);
  const char* (*GetVersionString)(void);
} FakeApiBase;

static const void* getApi(uint32_t version) {
  (void)version;
  return NULL;
}

static const char* versionString(void) { return "0.0.0"; }

static const FakeApiBase base = {getApi, versionString};

__attribute__((visibility("default"))) const FakeApiBase* OrtGetApiBase(void) { return &base; }
