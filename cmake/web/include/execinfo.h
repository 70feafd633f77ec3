// The browser gives a WebAssembly program no way to walk its own stack (a
// crash shows its stack in the browser's console instead): the web build's
// stand-in for glibc's <execinfo.h> records no frames.
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
static inline int backtrace(void** buffer, int size) {
  (void)buffer;
  (void)size;
  return 0;
}
static inline void backtrace_symbols_fd(void* const* buffer, int size, int fd) {
  (void)buffer;
  (void)size;
  (void)fd;
}
#ifdef __cplusplus
}
#endif
