/*
 * Wraps the dynamic loader so that a failure comes back as a null, false or empty result with a
 * text in error, which a success leaves untouched.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

namespace Platform {

namespace {

std::string loaderError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

void* OpenLibrary(const std::string& name, std::string& error) {
  // Drops a message left by an earlier call, so that the text read after a failure belongs to this
  // one.
  dlerror();
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = loaderError();
  return handle;
}

bool CloseLibrary(void* handle, std::string& error) {
  if (!handle) {
    error = "no library";
    return false;
  }
  dlerror();
  if (dlclose(handle) == 0) return true;
  error = loaderError();
  return false;
}

void* LibrarySymbol(void* handle, const std::string& symbol, std::string& error) {
  if (!handle) {
    error = "no library";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle, symbol.c_str());
  // A symbol whose address really is null also counts as a failure, with "unknown error" as its
  // text.
  if (!address) error = loaderError();
  return address;
}

std::string LibraryPath(void* handle, std::string& error) {
  link_map* map = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) {
    error = handle ? loaderError() : "no library";
    return std::string();
  }
  return map->l_name;
}

}  // namespace Platform
