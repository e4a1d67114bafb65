#pragma once

#include <string>

// Dynamic libraries over the Linux loader. A null handle is always a failure: the loader would
// read it as "the whole process".
namespace Platform {

// Loads the library by its name as given; null on failure, with the loader's text in error.
void* OpenLibrary(const std::string& name, std::string& error);
// Unloads; false on failure, with the loader's text in error.
bool CloseLibrary(void* handle, std::string& error);
// The address of an exported symbol, or null with the loader's text in error.
void* LibrarySymbol(void* handle, const std::string& symbol, std::string& error);
// The path the loader opened the library from; empty with the loader's text in error.
std::string LibraryPath(void* handle, std::string& error);

}  // namespace Platform
