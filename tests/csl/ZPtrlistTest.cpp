/*
 * Checks the growth, shifting and index checks of the pointer list, and how a subclass redefines
 * element equality. The exception cases build on the same types: an exception is also a string
 * list, so its message lines are counted and indexed like any list. Copies of it share their text
 * by reference.
 */
#include "csl/ZPtrlist.h"

#include <gtest/gtest.h>

#include "ScriptHarness.h"
#include "csl/ZException.h"
#include "csl/ZStrlist.h"

namespace {

using csltest::raised;

TEST(ZPointerlist, GrowsToTenThenDoubles) {
  ZPointerlist list;
  int items[41];
  EXPECT_EQ(list.capacity(), 0);
  list.insert(0, &items[0]);
  EXPECT_EQ(list.capacity(), 10);
  // Ten more entries make eleven, one beyond the first ten slots, so the capacity doubles to 20;
  // the 21st entry takes it to 40.
  for (int i = 1; i < 11; ++i) list.insert(list.count(), &items[i]);
  EXPECT_EQ(list.capacity(), 20);
  for (int i = 11; i < 21; ++i) list.insert(list.count(), &items[i]);
  EXPECT_EQ(list.capacity(), 40);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(list[i], &items[i]);
}

TEST(ZPointerlist, InsertShiftsAndIndexesAreChecked) {
  ZPointerlist list;
  int a, b, c;
  list.insert(0, &a);
  list.insert(1, &b);
  list.insert(0, &c);
  EXPECT_EQ(list[0], &c);
  EXPECT_EQ(list[1], &a);
  EXPECT_EQ(list[2], &b);
  // With three entries, inserting at 3 would append and 4 is out of range, while reading ends at
  // 2.
  EXPECT_EQ(raised([&] { list.insert(4, &a); }), "Invalid index");
  EXPECT_EQ(raised([&] { list[-1]; }), "Invalid index");
  EXPECT_EQ(raised([&] { list[3]; }), "Invalid index");
  list.removeAll();
  EXPECT_EQ(list.count(), 0);
  // Emptying the list keeps its slots for reuse.
  EXPECT_EQ(list.capacity(), 10);
}

TEST(ZPointerlist, ElementsCompareByTheSubclassHook) {
  ZPointerlist plain;
  int a = 1, b = 1;
  EXPECT_TRUE(plain.compareElements(&a, &a));
  EXPECT_FALSE(plain.compareElements(&a, &b));
  ZStringlist::List lines;
  // The explicit lengths keep the bytes after the null; a comparison that stopped there would call
  // both strings "sa" and equal.
  ZString x("same"), y("same"), z("sam"), nul("sa\0e", 4), other("sa\0f", 4);
  EXPECT_TRUE(lines.compareElements(&x, &y));
  EXPECT_FALSE(lines.compareElements(&x, &z));
  EXPECT_FALSE(lines.compareElements(&nul, &other));
}

TEST(ZException, CopiesShareTheirLines) {
  auto* first = new ZException(ZString("one"));
  first->add("two");
  first->add("three");
  first->setSource("src/csl/ZPtrlist", 12);
  ZException copy(*first);
  EXPECT_EQ(copy.count(), 3);
  // Equal addresses show shared text; deleting the original next shows that the copy keeps it
  // alive.
  EXPECT_EQ(copy[2].text(), (*first)[2].text());
  delete first;
  EXPECT_EQ(csltest::lines(copy), "one\ntwo\nthree");
  EXPECT_EQ(copy.line(), 12);
  EXPECT_EQ(csltest::text(copy.sourceFile()), "src/csl/ZPtrlist");
}

TEST(ZException, CaughtAsItsBases) {
  try {
    ZTHROW("Invalid index");
  } catch (const ZBase& e) {
    EXPECT_EQ(dynamic_cast<const ZStringlist&>(e)[0], "Invalid index");
  }
}

}  // namespace
