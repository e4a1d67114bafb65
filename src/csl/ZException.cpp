/*
 * Traces and throws the engine's error; raise() sets the source first because trace() labels every
 * line with it.
 */
#include "csl/ZException.h"

#include "csl/ZTrace.h"

void ZException::trace() const {
  ZTrace scope(sourceFile_, line_, "ZException");
  for (int32_t i = 0; i < count(); ++i) traceLine(sourceFile_, line_, (*this)[i]);
}

void ZException::raise(const ZString& message, const char* file, int32_t line) {
  ZException exception(message);
  exception.setSource(file, line);
  exception.trace();
  throw exception;
}
