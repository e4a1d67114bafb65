/*
 * Scans the name table up to its empty end entry; the first match wins.
 */
#include "granny/GrannyNames.h"

int GrannyAnimationId(const std::string& name) {
  for (const GrannyNameEntry* entry = GrannyAnimationNames; entry->name[0] != '\0'; ++entry) {
    if (name == entry->name) return entry->id;
  }
  return -1;
}
