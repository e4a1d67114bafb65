/*
 * Serves little reads from a file held in memory, testing the bytes left before each one, so that
 * a failed read logs, yields 0 and leaves the cursor usable.
 */
#include "granny/GrannyStream.h"

#include "BinaryFile.h"
#include "Logger.h"

// reader_ is built from bytes_, so bytes_ must stay declared before it.
GrannyStream::GrannyStream(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), reader_(bytes_), name_(std::move(name)) {}

std::unique_ptr<GrannyStream> GrannyStream::FromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) return nullptr;
  return std::make_unique<GrannyStream>(std::move(bytes), path);
}

// The cursor is asked before every read, so its sticky failure flag is never set.
bool GrannyStream::Readable(size_t n, const char* operation) const {
  if (reader_.Has(n)) return true;
  pLog.Write("GrannyStream::%s: file corrupt? (%s)", operation, name_.c_str());
  return false;
}

// The end itself is refused: a file of 100 bytes takes positions 0 to 99.
bool GrannyStream::seekg(size_t position) {
  if (position >= reader_.Size()) {
    pLog.Write("GrannyStream::seekg: file corrupt? (%s)", name_.c_str());
    return false;
  }
  return reader_.Seek(position);
}

uint32_t GrannyStream::readDword() { return Readable(4, "readDword") ? reader_.U32() : 0; }

float GrannyStream::readFloat() { return Readable(4, "readDword") ? reader_.F32() : 0.0f; }

void GrannyStream::get(char& byte) { byte = Readable(1, "get") ? static_cast<char>(reader_.U8()) : 0; }
