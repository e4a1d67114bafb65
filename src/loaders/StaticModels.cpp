/*
 * Turns a model stream into vertices, corners, faces and the optional light, effect and raster,
 * then draws the result and tests rays against it. Parsing follows the references: corners are
 * checked against the vertices, and faces against both, so the later code indexes without checks.
 * The corners are expanded once into a vertex array that drawing and ray tests share. Drawing
 * rewrites the texture coordinates in that array for each face, while ray tests read just the
 * positions.
 */
#include "loaders/StaticModels.h"

#include "ByteReader.h"
#include "Exceptions.h"
#include "loaders/StaticModelFormat.h"
#include "loaders/StaticTextureLoader.h"
#include "renderer/3d/RayTests.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/TextureBuffer.h"

namespace {

const char kInvalidStream[] = "invalid model stream";

// A reader over count records at offset, which must lie inside the stream.
ByteReader TableAt(const std::vector<uint8_t>& stream, uint64_t offset, uint64_t count, uint64_t recordSize) {
  // The check comes before the pointer is formed, so offset and length both lie within the stream.
  // The reader points into the stream's own bytes and must not outlive them.
  if (!qxm::TableInside(offset, count, recordSize, stream.size())) THROWEXCEPTION(kInvalidStream);
  return ByteReader(stream.data() + offset, size_t(count * recordSize));
}

struct ModelHeader {
  int32_t defaultTexture;
  uint32_t flags;
  uint32_t vertexOffset, vertexCount;
  uint32_t faceOffset, faceCount;
  uint32_t cornerOffset, cornerCount;
  uint32_t extraOffset, extraCount;
  uint32_t lightOffset, rasterOffset, effectOffset;
  Sphere sphere;
};

// The 128-byte header, checked in the order magic, version, size.
ModelHeader ReadHeader(const std::vector<uint8_t>& stream) {
  if (stream.size() < qxm::kModelHeaderSize) THROWEXCEPTION("invalid model size (<headersize)");
  ByteReader header(stream);
  if (!qxm::ReadMagic(header, "QX3G")) THROWEXCEPTION(kInvalidStream);
  const uint32_t size = header.U32();
  if (header.U32() != qxm::kVersion) THROWEXCEPTION("model stream has an invalid version!");
  if (size != stream.size()) THROWEXCEPTION("invalid model stream size");
  ModelHeader h;
  h.defaultTexture = header.S32();
  h.flags = header.U32();
  h.vertexOffset = header.U32(), h.vertexCount = header.U32();
  h.faceOffset = header.U32(), h.faceCount = header.U32();
  h.cornerOffset = header.U32(), h.cornerCount = header.U32();
  h.extraOffset = header.U32(), h.extraCount = header.U32();
  // Eight bytes between the extra table's fields and the light offset are passed over, as are
  // eight more behind the raster offset; both skips keep the later fields aligned with the
  // header's layout.
  header.Skip(8);
  h.lightOffset = header.U32();
  h.sphere.x = header.F32(), h.sphere.y = header.F32(), h.sphere.z = header.F32(), h.sphere.radius = header.F32();
  h.rasterOffset = header.U32();
  header.Skip(8);
  h.effectOffset = header.U32();
  return h;
}

}  // namespace

// Fields are read in record order before the first check. The record has no alpha, which keeps its
// default of 255.
cStaticModelLight::cStaticModelLight(ByteReader& record) {
  flickering = record.U8() != 0;
  x = record.F32(), y = record.F32(), z = record.F32();
  radius = record.F32();
  red = record.U8(), green = record.U8(), blue = record.U8();
  minDelay = record.S32(), maxDelay = record.S32(), amount = record.S32();
  // Written as a negated comparison because a NaN radius compares false with everything: `radius <
  // 0.1f` would let it through.
  if (!(radius >= 0.1f)) THROWEXCEPTION("invalid light radius");
  if (minDelay < 10) THROWEXCEPTION("invalid flicker min delay");
  // The sum is taken in 64 bits, since a minimum near the 32-bit limit would overflow when 10 is
  // added. A minimum of 10 needs a maximum of at least 20.
  if (int64_t(maxDelay) < int64_t(minDelay) + 10) THROWEXCEPTION("invalid flicker max delay");
  if (amount < 1 || amount > 100) THROWEXCEPTION("invalid flicker amount");
}

cStaticModelEffect::cStaticModelEffect(ByteReader& record) {
  name = record.FixedString(qxm::kNameSize);
  x = record.F32(), y = record.F32(), z = record.F32();
  for (uint32_t& value : unused) value = record.U32();
}

cStaticModel::cStaticModel(cStaticTextureLoader* textures, const std::vector<uint8_t>& stream) : textures_(textures) {
  QUARN_ASSERT(textures);
  const ModelHeader h = ReadHeader(stream);
  defaultTexture_ = h.defaultTexture;
  flags_ = h.flags;
  sphere_ = h.sphere;
  ByteReader vertices = TableAt(stream, h.vertexOffset, h.vertexCount, qxm::kVertexRecordSize);
  ByteReader extras = TableAt(stream, h.extraOffset, h.extraCount, qxm::kExtraRecordSize);
  ByteReader corners = TableAt(stream, h.cornerOffset, h.cornerCount, qxm::kCornerRecordSize);
  // An offset of 0 means no light. Otherwise the first byte tells whether one is present; reading
  // it here leaves the reader at the flicker byte, where the light's constructor starts. If it is
  // 0, the rest of the record is neither read nor checked.
  if (h.lightOffset) {
    ByteReader light = TableAt(stream, h.lightOffset, 1, qxm::kLightRecordSize);
    if (light.U8() != 0) light_ = std::make_unique<cStaticModelLight>(light);
  }
  if (h.effectOffset) {
    ByteReader effect = TableAt(stream, h.effectOffset, 1, qxm::kEffectRecordSize);
    effect_ = std::make_unique<cStaticModelEffect>(effect);
  }
  // Vertices go before corners and corners before faces, because each later step checks its
  // indices against the sizes of the arrays already filled.
  ReadVertices(vertices, h.vertexCount);
  ReadCorners(corners, h.cornerCount);
  extras_.resize(h.extraCount);
  // Extra records are copied as raw 24-byte blocks, without being interpreted.
  for (StaticModelExtra& extra : extras_) extras.Read(extra.data(), extra.size());
  ByteReader faces = TableAt(stream, h.faceOffset, h.faceCount, qxm::kFaceRecordSize);
  ReadFaces(faces, h.faceCount);
  if (h.rasterOffset) {
    // The raster's size is in its record: it reaches at most to the stream's end.
    if (h.rasterOffset > stream.size()) THROWEXCEPTION(kInvalidStream);
    ByteReader raster(stream.data() + h.rasterOffset, stream.size() - h.rasterOffset);
    raster_.Load(raster);
  }
  // Drawing copies these; their texture coordinates come from the face being drawn.
  vertexArray_.reserve(corners_.size());
  // Entry k of the vertex array belongs to corner k, so a face's corner index serves for both
  // arrays. Corners naming vertices 2, 0, 2 give three entries, the first and last at the same
  // position. Colours start as opaque white.
  for (const StaticModelCorner& corner : corners_) {
    const StaticModelVertex& v = vertexRecords_[corner.vertex];
    vertexArray_.push_back({0, 0, v.x, v.y, v.z, 255, 255, 255, 255});
  }
}

void cStaticModel::ReadVertices(ByteReader& table, uint32_t count) {
  vertexRecords_.resize(count);
  for (StaticModelVertex& v : vertexRecords_) {
    v.x = table.F32(), v.y = table.F32(), v.z = table.F32();
    v.nx = table.F32(), v.ny = table.F32(), v.nz = table.F32();
  }
}

void cStaticModel::ReadCorners(ByteReader& table, uint32_t count) {
  corners_.resize(count);
  for (StaticModelCorner& corner : corners_) {
    corner.vertex = table.U32();
    corner.unused[0] = table.U32(), corner.unused[1] = table.U32();
    // The vertex array is built from the corners' vertices.
    if (corner.vertex >= vertexRecords_.size()) THROWEXCEPTION(kInvalidStream);
  }
}

void cStaticModel::ReadFaces(ByteReader& table, uint32_t count) {
  faces_.resize(count);
  for (StaticModelFace& face : faces_) {
    for (uint32_t& vertex : face.vertices) vertex = table.U32();
    for (uint32_t& corner : face.corners) corner = table.U32();
    for (uint32_t& value : face.unused) value = table.U32();
    for (int i = 0; i < 3; ++i) face.u[i] = table.F32(), face.v[i] = table.F32();
    const int32_t textureId = table.S32();
    face.flags = table.U32();
    // Both sets of indices are checked here, once, because Render and RayIntersect use the corner
    // indices directly.
    for (int i = 0; i < 3; ++i) {
      if (face.vertices[i] >= vertexRecords_.size() || face.corners[i] >= corners_.size())
        THROWEXCEPTION(kInvalidStream);
    }
    // A default texture of 0 sends these faces to the stream's first entry: files rely on it.
    face.textureId = textureId < 0 ? -int64_t(defaultTexture_) : textureId;
    ResolveTexture(face);
  }
}

// A negative id selects art, counted up from kLandIds: with a default texture of 5, a face whose
// file id is -1 is kept as -5 and gets art id kLandIds + 5. Ids from 0 up are entries of the
// texture stream. The 64-bit type matters because negating the smallest 32-bit default would
// overflow. An id out of range in either direction leaves the source at None.
void cStaticModel::ResolveTexture(StaticModelFace& face) const {
  face.source = StaticModelFace::TextureSource::None;
  face.texture = 0;
  if (face.textureId < 0) {
    const int64_t art = TextureBuffer::kLandIds - face.textureId;
    if (art > TextureBuffer::kLastArtId) return;
    face.source = StaticModelFace::TextureSource::Art;
    face.texture = uint32_t(art);
  } else if (uint64_t(face.textureId) < textures_->EntryCount()) {
    face.source = StaticModelFace::TextureSource::Stream;
    face.texture = uint32_t(face.textureId);
  }
}

Texture* cStaticModel::FaceTexture(const StaticModelFace& face) const {
  // Art is asked of its cache every time: the cache may have let the texture go since.
  if (face.source == StaticModelFace::TextureSource::Art) return pTextureBuffer.GetArtTexture(int(face.texture));
  if (face.source == StaticModelFace::TextureSource::Stream) return textures_->GetTexture(face.texture);
  return nullptr;
}

// Faces may share corners, so the coordinates written for one face hold just until the next one
// overwrites them; each triangle has to be handed to the scene before the loop moves on. A face
// without a texture is drawn with texture name 0.
void cStaticModel::Render(SceneMaker& scene, float x, float y, float z, uint8_t alpha) {
  const StaticModelFace* previous = nullptr;
  unsigned texture = 0;
  for (const StaticModelFace& face : faces_) {
    // Consecutive faces mostly share their texture: it is looked up once for the run, and
    // nothing is loaded between, so the cache cannot let it go within the run.
    if (!previous || face.source != previous->source || face.texture != previous->texture) {
      // The cache may also evict within this frame, so the scene holds what it will bind.
      Texture* bound = FaceTexture(face);
      scene.Hold(bound);
      texture = bound ? bound->GetName() : 0;
    }
    // Updated for each face, including those that reuse the texture, so the comparison is between
    // neighbours. Sources A, A, B, A cause three lookups.
    previous = &face;
    SceneVertex* corner[3];
    for (int i = 0; i < 3; ++i) {
      corner[i] = &vertexArray_[face.corners[i]];
      corner[i]->u = face.u[i];
      corner[i]->v = face.v[i];
    }
    scene.AddTriangle(*corner[0], *corner[1], *corner[2], texture, x, y, z, alpha);
    // The second triangle has its corners in reverse order, which turns its winding round so that
    // it faces the other way.
    if (face.flags & 1) scene.AddTriangle(*corner[2], *corner[1], *corner[0], texture, x, y, z, alpha);
  }
}

// Moves each face to the model's place and keeps the nearest hit. Hits at 7 and 4 leave a distance
// of 4, in whichever order the faces come.
bool cStaticModel::RayIntersect(const Vector3& origin, const Vector3& direction, float x, float y, float z,
                                float& distance) {
  // Game z is scaled to the model's tenths, so z = 20 raises the model by 2. Render passes its z
  // to the scene unscaled.
  const Vector3 place{x, y, z * 0.1f};
  auto at = [&](uint32_t corner) {
    const SceneVertex& v = vertexArray_[corner];
    return Vector3{v.x, v.y, v.z} + place;
  };
  distance = kNoHit;
  bool hit = false;
  for (const StaticModelFace& face : faces_) {
    float t = 0;
    // A face behind the eye is not under the mouse.
    if (!RayTriangleIntersect(at(face.corners[0]), at(face.corners[1]), at(face.corners[2]), direction, origin, t) ||
        t < 0)
      continue;
    hit = true;
    if (t < distance) distance = t;
  }
  return hit;
}
