/*
 * Shares one counted handle per library name through a linked list, and opens the library when an
 * entry or its path is first asked for. Each acquire() needs one release(); the last one unlinks,
 * unloads and deletes the handle.
 */
#include "csl/ZDynLink.h"

#include <string>

#include "csl/ZException.h"
#include "platform/DynamicLibrary.h"

namespace {

ZDynLink* libraries = nullptr;

ZString toZ(const std::string& text) { return ZString(text.data(), static_cast<int32_t>(text.size())); }

}  // namespace

ZDynLink* ZDynLink::acquire(const ZString& name) {
  for (ZDynLink* link = libraries; link; link = link->next_) {
    if (link->name_ == name) {
      ++link->count_;
      return link;
    }
  }
  ZDynLink* link = new ZDynLink(name);
  link->next_ = libraries;
  libraries = link;
  link->count_ = 1;
  return link;
}

void ZDynLink::release(ZDynLink* link) {
  if (--link->count_ > 0) return;
  // Walking the address of each link lets the head and later entries be removed alike. Unlinking
  // comes before unload(), which may throw, so the list never keeps a deleted handle.
  for (ZDynLink** at = &libraries; *at; at = &(*at)->next_) {
    if (*at == link) {
      *at = link->next_;
      break;
    }
  }
  try {
    link->unload();
  } catch (...) {
    delete link;
    throw;
  }
  delete link;
}

void ZDynLink::load() {
  if (loaded_) return;
  std::string error;
  module_ = Platform::OpenLibrary(std::string(name_.text(), static_cast<size_t>(name_.length())), error);
  if (!module_) ZTHROW("LoadLibrary(" + name_ + "): " + toZ(error));
  // Set only after success, so a failed load is tried again on the next use.
  loaded_ = true;
}

void ZDynLink::unload() {
  if (!loaded_) return;
  std::string error;
  bool closed = Platform::CloseLibrary(module_, error);
  // Cleared before the throw, so a failed close is not repeated on the same module.
  module_ = nullptr;
  loaded_ = false;
  if (!closed) ZTHROW("FreeLibrary(" + name_ + "): " + toZ(error));
}

void* ZDynLink::findEntry(const ZString& entry) {
  // A library that cannot be loaded still raises here; null stands only for a missing entry.
  load();
  std::string error;
  return Platform::LibrarySymbol(module_, entry.text(), error);
}

void* ZDynLink::procAddress(const ZString& entry) {
  load();
  std::string error;
  void* address = Platform::LibrarySymbol(module_, entry.text(), error);
  if (!address) ZTHROW("GetProcAddress(" + entry + "): " + toZ(error));
  return address;
}

ZString ZDynLink::moduleName() {
  load();
  std::string error;
  std::string path = Platform::LibraryPath(module_, error);
  if (path.empty()) ZTHROW("GetModuleFileName: " + toZ(error));
  return toZ(path);
}
