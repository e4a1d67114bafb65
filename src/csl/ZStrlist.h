#pragma once

#include "csl/ZPtrlist.h"
#include "csl/ZString.h"

// A list of text lines; copies share the strings.
class ZStringlist : public ZBase {
 public:
  ZStringlist() = default;
  explicit ZStringlist(const ZString& line);
  ZStringlist(const ZStringlist& other);
  ZStringlist& operator=(const ZStringlist& other);

  int32_t count() const { return lines_.count(); }
  const ZString& operator[](int32_t index) const;
  void add(const ZString& line);
  void removeAll() { lines_.removeAll(); }

  class List : public ZPointerlist {
   public:
    List() = default;
    ~List() override { removeAll(); }
    // Lines are equal when their lengths and bytes are.
    bool compareElements(void* a, void* b) const override;

   protected:
    void* copyElement(void* element) override;
    void deleteElement(void* element) override;
  };

 private:
  List lines_;
};
