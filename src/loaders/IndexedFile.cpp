/*
 * Pairs a data file with its index and turns an id into a file, offset and length that the static
 * read methods then use. A location may point at the data file inside this object, so it must not
 * be used after the object is gone. Finding an entry does not check that its bytes exist; that
 * shows only when they are read.
 */
#include "loaders/IndexedFile.h"

#include "Exceptions.h"
#include "Logger.h"
#include "loaders/VerdataLoader.h"

void cIndexedFile::Open(const std::string& dataPath, const std::string& indexPath, const std::string& failure) {
  Close();
  if (!data_.Open(dataPath)) THROWEXCEPTION(failure + dataPath);
  if (!index_.Open(indexPath)) {
    // The data file is already open here and has to be closed before the throw.
    Close();
    THROWEXCEPTION(failure + indexPath);
  }
}

void cIndexedFile::Close() {
  data_.Close();
  index_.Close();
}

bool cIndexedFile::Find(int32_t id, EntryLocation& where) {
  where = EntryLocation();
  // The count comes first, so a patch cannot add ids beyond the index file.
  if (id < 0 || id >= index_.Count()) return false;
  PatchLocation patch;
  if (patchFileId_ != kNotPatched) patch = pVerdataLoader.FindPatch(patchFileId_, id);
  // A patch replaces the whole record, and its offset counts in the patch file, so file and entry
  // must be set together. The index record is then not read at all.
  if (patch.stream) {
    where.file = patch.stream;
    where.entry = IndexEntry{patch.offset, patch.length, patch.extra};
  } else {
    where.file = &data_;
    if (!index_.Read(id, where.entry)) return false;
  }
  return !where.entry.IsAbsent();
}

bool cIndexedFile::Read(const EntryLocation& where, uint64_t length, std::vector<uint8_t>& out) {
  // Offsets are stored signed but used unsigned, so data from 2 GB on stay reachable: -2147483648
  // becomes 2147483648.
  return where.file && where.file->ReadAt(static_cast<uint32_t>(where.entry.offset), length, out);
}

bool cIndexedFile::ReadEntry(const EntryLocation& where, std::vector<uint8_t>& out) {
  // A negative length would become a huge count in the unsigned cast below.
  if (where.entry.length < 0) {
    out.clear();
    return false;
  }
  return Read(where, uint64_t(where.entry.length), out);
}

void cIndexedFile::LogDamaged(const EntryLocation& where, int32_t id, const std::string& reason) {
  std::string file = where.file ? where.file->Path() : std::string("?");
  pLog.WriteString(file + ": entry " + std::to_string(id) + " cannot be decoded: " + reason);
}
