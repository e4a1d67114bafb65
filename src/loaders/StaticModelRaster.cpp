/*
 * Reads one voxel record: three sizes, three offsets, then one byte per cell. The members are
 * assigned after the checks, so a rejected record leaves the raster unchanged.
 */
#include "loaders/StaticModelRaster.h"

#include "ByteReader.h"
#include "Exceptions.h"

void cStaticModelRaster::Load(ByteReader& stream) {
  int32_t sizes[3];
  for (int32_t& size : sizes) size = stream.S32();
  const int32_t offsetX = stream.S32(), offsetY = stream.S32(), offsetZ = stream.S32();
  if (stream.Failed()) THROWEXCEPTION("invalid model stream");
  for (int32_t size : sizes)
    if (size <= 0) THROWEXCEPTION("model raster load error: size < 0");
  for (int32_t size : sizes)
    if (size > kLargestSize) THROWEXCEPTION("model raster load error: size >= 128");
  // With sizes capped at 127 the product is at most 2,048,383, so neither it nor the int index in
  // Cell can overflow.
  const size_t count = size_t(sizes[0]) * size_t(sizes[1]) * size_t(sizes[2]);
  if (!stream.Has(count)) THROWEXCEPTION("invalid model stream");
  cells_.assign(stream.Here(), stream.Here() + count);
  stream.Skip(count);
  sizeX_ = sizes[0], sizeY_ = sizes[1], sizeZ_ = sizes[2];
  offsetX_ = offsetX, offsetY_ = offsetY, offsetZ_ = offsetZ;
}
