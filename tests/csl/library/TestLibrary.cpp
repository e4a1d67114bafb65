// A test extension library. The API kind registers a native and marks its cleanup in the
// environment; the native kind's cleanup fails; the failing kind reports two error lines; the
// registering kind registers a native and then reports an error.
#include <cstdlib>

#include "csl/ZCslLib.h"

#if defined(LIBRARY_KIND_api) || defined(LIBRARY_KIND_native) || defined(LIBRARY_KIND_registering)
namespace {

ZString hello(ZCsl* csl) { return "hello " + csl->get("who"); }

}  // namespace
#endif

#if defined(LIBRARY_KIND_api)
extern "C" void ZCslInitLibAPI(ZCsl* csl) { csl->addFunc("testapi", "lib_hello(const who)", hello); }
extern "C" void ZCslCleanupLibAPI(ZCsl*) { setenv("CSL_LIBRARY_CLEANUP", "api", 1); }
#elif defined(LIBRARY_KIND_native)
void ZCslInitLibNative(ZCsl* csl) { csl->addFunc("testnative", "lib_native(const who)", hello); }
void ZCslCleanupLibNative(ZCsl*) { throw ZException(ZString("cleanup failed")); }
#elif defined(LIBRARY_KIND_registering)
extern "C" void ZCslInitLibAPI(ZCsl* csl) {
  csl->addFunc("testregistering", "lib_registered(const who)", hello);
  csl->libraryErrors().add("failed after registering");
}
extern "C" void ZCslCleanupLibAPI(ZCsl*) {}
#else
extern "C" void ZCslInitLibAPI(ZCsl* csl) {
  csl->libraryErrors().add("first problem");
  csl->libraryErrors().add("second problem");
}
extern "C" void ZCslCleanupLibAPI(ZCsl*) {}
#endif
