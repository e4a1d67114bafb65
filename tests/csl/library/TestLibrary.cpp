// A test extension library. The API kind registers a native and marks its cleanup in the
// environment; the native kind's cleanup fails; the failing kind reports two error lines.
#include <cstdlib>

#include "csl/ZCslLib.h"

#if defined(LIBRARY_KIND_api) || defined(LIBRARY_KIND_native)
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
#else
extern "C" void ZCslInitLibAPI(ZCsl* csl) {
  csl->libraryErrors().add("first problem");
  csl->libraryErrors().add("second problem");
}
extern "C" void ZCslCleanupLibAPI(ZCsl*) {}
#endif
