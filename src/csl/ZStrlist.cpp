/*
 * Stores each line as a heap-allocated ZString handle in a pointer list whose hooks clone, delete
 * and compare those handles.
 */
#include "csl/ZStrlist.h"

void* ZStringlist::List::copyElement(void* element) {
  // The new handle shares the text record, so only a reference count changes.
  return new ZString(*static_cast<ZString*>(element));
}

void ZStringlist::List::deleteElement(void* element) { delete static_cast<ZString*>(element); }

bool ZStringlist::List::compareElements(void* a, void* b) const {
  return *static_cast<ZString*>(a) == *static_cast<ZString*>(b);
}

ZStringlist::ZStringlist(const ZString& line) { add(line); }

ZStringlist::ZStringlist(const ZStringlist& other) : ZBase() { lines_.copyFrom(other.lines_); }

ZStringlist& ZStringlist::operator=(const ZStringlist& other) {
  // Self-assignment would otherwise delete the lines before they are copied.
  if (this != &other) {
    lines_.removeAll();
    lines_.copyFrom(other.lines_);
  }
  return *this;
}

const ZString& ZStringlist::operator[](int32_t index) const {
  return *static_cast<ZString*>(lines_[index]);
}

void ZStringlist::add(const ZString& line) {
  ZString* copy = new ZString(line);
  // The list owns the copy only once insert returns; if growing throws, it is freed here.
  try {
    lines_.insert(lines_.count(), copy);
  } catch (...) {
    delete copy;
    throw;
  }
}
