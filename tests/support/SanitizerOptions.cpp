// The sanitizer runtime's defaults for every test program; ASAN_OPTIONS still sets each flag.
//
// The leak checker's runtime of this compiler records the dynamic TLS blocks of libraries that
// are loaded late (the GL driver and the LLVM it brings) by intercepting __tls_get_addr. It takes
// a block's extent from the 16 bytes before it, where glibc 2.19 kept a header. This glibc takes
// such blocks from malloc, so those bytes are the allocator's own chunk header, and a block that
// lands 16 bytes past a page boundary is read as a wild range, whose scan crashes the leak
// check's tracer at exit. Any change to what a test allocates can move a block there. For every
// other block the runtime finds no extent and scans nothing, so not intercepting loses no root:
// the blocks are heap chunks, found through the thread's DTV like any other.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
