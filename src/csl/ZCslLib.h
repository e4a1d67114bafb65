#pragma once

#include "csl/ZCsl.h"

// The entry points of an extension library. A library of the API kind exports the two C
// functions and reports errors by adding lines to ZCsl::libraryErrors(); one of the native
// kind exports the two C++ functions and reports errors by throwing ZException. Either
// registers its natives with ZCsl::addFunc.
extern "C" void ZCslInitLibAPI(ZCsl* csl);
extern "C" void ZCslCleanupLibAPI(ZCsl* csl);
void ZCslInitLibNative(ZCsl* csl);
void ZCslCleanupLibNative(ZCsl* csl);
