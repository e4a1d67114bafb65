/*
 * Writes indented trace records to the target that ZTRACE names. The first use of state() reads
 * the setting, and the target, flags and depth then live in that one shared state. A ZTrace object
 * brackets a scope with a "+" and a "-" record, while traceLine adds a ">" record inside it; all
 * go through traceWrite. Depth is counted even when tracing is off.
 */
#include "csl/ZTrace.h"

#include <cstdio>
#include <cstdlib>

namespace {

enum class Target { None, StandardError, StandardOutput, File };

struct TraceState {
  Target target = Target::None;
  ZString fileName;
  bool showFile = false;
  bool showLine = false;
  int32_t depth = 0;
};

ZString trimmed(ZString text) {
  return text.trimLeading(' ').trimTrailing(' ');
}

// Positions in the text count from 1, and 0 means not found. "stderr,1" has its comma at 7, so the
// target is "stderr" and the flags are 1: file shown, line not. A file name keeps its case, since
// only the comparison uses the lower copy.
TraceState readSettings() {
  TraceState state;
  const char* value = getenv("ZTRACE");
  if (!value) return state;
  ZString setting(value);
  int32_t flags = 3;
  int32_t comma = setting.indexOf(',', 1);
  if (comma > 0) {
    flags = atoi(trimmed(setting.subString(comma + 1)).text());
    setting = setting.subString(1, comma - 1);
  }
  ZString target = trimmed(setting);
  ZString lower = target.lowerCopy();
  if (lower == "stderr") {
    state.target = Target::StandardError;
  } else if (lower == "stdout") {
    state.target = Target::StandardOutput;
  } else if (!target.empty()) {
    state.target = Target::File;
    state.fileName = target;
  }
  state.showFile = (flags & 1) != 0;
  state.showLine = (flags & 2) != 0;
  return state;
}

// Read once, on the first record; later changes of ZTRACE have no effect.
TraceState& state() {
  static TraceState settings = readSettings();
  return settings;
}

// The file's name after its last directory separator, either kind.
ZString baseName(const ZString& file) {
  int32_t cut = file.lastIndexOf('/', file.length());
  int32_t back = file.lastIndexOf('\\', file.length());
  if (back > cut) cut = back;
  return cut > 0 ? file.subString(cut + 1) : file;
}

void writeRecord(FILE* out, const ZString& record) {
  fwrite(record.text(), 1, static_cast<size_t>(record.length()), out);
  fputc('\n', out);
  fflush(out);
}

}  // namespace

void traceWrite(const ZString& file, int32_t line, const ZString& text) {
  TraceState& trace = state();
  if (trace.target == Target::None) return;
  ZString record;
  if (trace.showFile) record += baseName(file);
  if (trace.showLine) record += "(" + ZString(line) + ")";
  if (!record.empty()) record += ' ';
  // Padding to the present length plus the depth adds one space per open scope: at depth 2,
  // "a.c(12) " gets two more before the text.
  record.padTo(record.length() + trace.depth, ' ');
  record += text;
  switch (trace.target) {
    case Target::StandardError: writeRecord(stderr, record); break;
    case Target::StandardOutput: writeRecord(stdout, record); break;
    case Target::File:
      // Opened for appending and closed again for each record, so earlier records are kept. If
      // opening fails, the record is dropped silently.
      if (FILE* out = fopen(trace.fileName.text(), "a")) {
        writeRecord(out, record);
        fclose(out);
      }
      break;
    case Target::None: break;
  }
}

void traceLine(const ZString& file, int32_t line, const ZString& text) {
  traceWrite(file, line, ">" + text);
}

ZTrace::ZTrace(const ZString& file, int32_t line, const ZString& name)
    : file_(file), line_(line), name_(name) {
  // Written before the depth grows, as the destructor writes after it shrinks, so both records of
  // a scope have the same indent.
  traceWrite(file_, line_, "+" + name_);
  ++state().depth;
}

ZTrace::~ZTrace() {
  TraceState& trace = state();
  if (trace.depth > 0) --trace.depth;
  traceWrite(file_, line_, "-" + name_);
}
