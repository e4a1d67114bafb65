#pragma once

#include "csl/ZString.h"

// A shared, counted handle on one dynamic library, by its name as written. Acquiring a name
// loads nothing yet; the library is loaded on first use and unloaded when the last holder
// releases it.
class ZDynLink {
 public:
  static ZDynLink* acquire(const ZString& name);
  static void release(ZDynLink* link);

  void load();
  void unload();
  // The entry's address; raises when the library has no such entry.
  void* procAddress(const ZString& entry);
  // The entry's address, or null when the library has no such entry.
  void* findEntry(const ZString& entry);
  ZString moduleName();
  const ZString& name() const { return name_; }
  int32_t useCount() const { return count_; }

 private:
  explicit ZDynLink(const ZString& name) : name_(name) {}

  ZString name_;
  ZDynLink* next_ = nullptr;
  int32_t count_ = 0;
  void* module_ = nullptr;
  bool loaded_ = false;
};
