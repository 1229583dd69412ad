/* A library named like the runtime that exports no OrtGetApiBase. */
__attribute__((visibility("default"))) int tavisk_fake_runtime_marker(void) { return 1; }
