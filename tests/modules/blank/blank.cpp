// A shared object that exports no module entry: loading it must fail cleanly.
extern "C" __attribute__((visibility("default"))) int NotAnEntry() { return 0; }
