/*
 * Fetches single static tile records on demand from a file that stays open between calls: Init
 * opens it, and each lookup computes the record's position, reads its bytes and decodes them in
 * file order.
 */
#include "loaders/TileDataLoader.h"

#include <vector>

#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"

void cTileDataLoader::Init(const std::string& path) {
  DeInit();
  if (!file_.Open(path)) THROWEXCEPTION("Could not load ground tiledata file: " + path);
  shortFileLogged_ = false;
}

bool cTileDataLoader::LoadStaticTileData(uint32_t id, TileDataStaticEntry* out) {
  if (id >= kStaticIds || !out || !file_.IsOpen()) return false;
  std::vector<uint8_t> bytes;
  if (!file_.ReadAt(StaticRecordOffset(id), TileDataStaticEntry::kSize, bytes)) {
    // Every static of every block build asks: one line says it all.
    if (!shortFileLogged_) pLog.Write("Tile data of static 0x%04X lies beyond the end of %s", id, file_.Path().c_str());
    shortFileLogged_ = true;
    return false;
  }
  ByteReader reader(bytes);
  out->flags = reader.U32();
  out->weight = reader.U8();
  out->layer = reader.U8();
  // The skips pass over bytes no field keeps; with them the reads add up to 4+1+1+3+1+2+1+1+2+1+20
  // = 37, the record size.
  reader.Skip(3);
  out->quantity = reader.U8();
  out->animation = reader.U16();
  reader.Skip(1);
  out->hue = reader.U8();
  reader.Skip(2);
  out->height = reader.U8();
  out->name = reader.FixedString(20);
  return true;
}
