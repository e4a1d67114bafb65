#include "Logger.h"

#include <cstdarg>
#include <cstdio>

void Logger::Write(const char* format, ...) {
  char buffer[kLineLimit + 1];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  WriteLine(buffer);
}

void Logger::WriteString(const std::string& text) { WriteLine(text.c_str()); }

void Logger::WriteLine(const char* text) {
  if (!toFile_) {
    fprintf(stderr, "%s\n", text);
    return;
  }
  FILE* file = fopen("debug.txt", "a");
  if (!file) return;  // a log that cannot be written loses the line, never the program
  fprintf(file, "%s\n", text);
  fclose(file);
}
