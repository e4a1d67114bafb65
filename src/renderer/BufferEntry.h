#pragma once

// The base of everything a Cache can own. Entries are reference-counted: whoever creates one
// holds the first reference, a cache that is handed the entry takes over that reference, and
// anyone who keeps the entry beyond the current frame takes one of its own, so an eviction
// never deletes what is still drawn with. The last Release deletes the entry, which must
// therefore have been made with new once it is shared.
class BufferEntry {
 public:
  BufferEntry() = default;
  BufferEntry(const BufferEntry&) = delete;
  BufferEntry& operator=(const BufferEntry&) = delete;
  virtual ~BufferEntry() = default;

  void AddRef() { ++references_; }
  void Release() {
    if (--references_ == 0) delete this;
  }
  int References() const { return references_; }

 private:
  int references_ = 1;
};
