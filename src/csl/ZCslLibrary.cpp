// Extension libraries: loaded once per engine, initialised through their entry points and
// cleaned up when the engine goes.
#include <cstdio>

#include "csl/ZCsl.h"
#include "csl/ZDynLink.h"
#include "csl/ZFileName.h"

namespace {

typedef void (*Entry)(ZCsl*);

// The native kind's entries are C++ functions, exported under their mangled names.
const char* const kNativeInit = "_Z17ZCslInitLibNativeP4ZCsl";
const char* const kNativeCleanup = "_Z20ZCslCleanupLibNativeP4ZCsl";

ZString joinedLines(const ZException& e) {
  ZString text = e[0];  // an exception without lines raises "Invalid index" here
  for (int32_t i = 1; i < e.count(); ++i) text += "\r\n" + e[i];
  return text;
}

}  // namespace

struct ZCsl::Library {
  ZDynLink* link;
  Library* next;
  bool native;
  bool entered;  // its initialisation entry has run, so natives of its code may be registered
};

ZCsl& ZCsl::loadLibrary(const ZString& name) {
  ZString directory, file;
  splitPath(name, directory, file);
  file = withDefaultExtension(file, ".dll");
  ZString lower = file.lowerCopy();
  for (Library* library = libraries_; library; library = library->next) {
    if (fileNameOf(library->link->name()).lowerCopy() == lower) return *this;
  }
  ZString path = directory + file;
  ZDynLink* link = ZDynLink::acquire(path);
  Library library{link, nullptr, false, false};
  try {
    try {
      link->moduleName();
    } catch (const ZException&) {
      error("error loading library " + path);
    }
    initLibrary(library);
  } catch (...) {
    if (library.entered) {
      // Natives it registered before failing point into its code: it stays loaded, without
      // cleanup, for as long as the engine lives.
      failedLibraries_ = new Library{link, failedLibraries_, library.native, true};
      throw;
    }
    try {
      ZDynLink::release(link);
    } catch (const ZException&) {
      // The initialisation error is the one worth reporting.
    }
    throw;
  }
  libraries_ = new Library{link, libraries_, library.native, true};
  return *this;
}

void ZCsl::raiseLibraryErrors() {
  // Raised as the library's lines alone, without a position.
  if (libraryErrors_.count() == 0) return;
  ZException reported;
  for (int32_t i = 0; i < libraryErrors_.count(); ++i) reported.add(libraryErrors_[i]);
  throw reported;
}

void ZCsl::initLibrary(Library& library) {
  if (void* api = library.link->findEntry("ZCslInitLibAPI")) {
    libraryErrors_.removeAll();
    library.entered = true;
    reinterpret_cast<Entry>(api)(this);
    raiseLibraryErrors();
    return;
  }
  void* native = library.link->findEntry(kNativeInit);
  if (!native) error("no 'initialize' entry found in " + library.link->name());
  library.native = true;
  library.entered = true;
  try {
    reinterpret_cast<Entry>(native)(this);
  } catch (const ZException& e) {
    error(joinedLines(e));
  }
}

void ZCsl::cleanupLibrary(Library& library) {
  const char* entryName = library.native ? kNativeCleanup : "ZCslCleanupLibAPI";
  void* entry = library.link->findEntry(entryName);
  if (!entry) error("no 'cleanup' entry found in " + library.link->name());
  if (library.native) {
    try {
      reinterpret_cast<Entry>(entry)(this);
    } catch (const ZException& e) {
      error(joinedLines(e));
    }
    return;
  }
  libraryErrors_.removeAll();
  reinterpret_cast<Entry>(entry)(this);
  raiseLibraryErrors();
}

void ZCsl::releaseLibraries() {
  // Runs in the destructor, so errors are written to standard error and the remaining
  // libraries are still cleaned up.
  auto report = [](const ZException& e) {
    for (int32_t i = 0; i < e.count(); ++i) fprintf(stderr, "%s\n", e[i].text());
  };
  while (Library* library = libraries_) {
    libraries_ = library->next;
    try {
      cleanupLibrary(*library);
    } catch (const ZException& e) {
      report(e);
    }
    try {
      ZDynLink::release(library->link);
    } catch (const ZException& e) {
      report(e);
    }
    delete library;
  }
  while (Library* library = failedLibraries_) {
    failedLibraries_ = library->next;
    try {
      ZDynLink::release(library->link);
    } catch (const ZException& e) {
      report(e);
    }
    delete library;
  }
}
