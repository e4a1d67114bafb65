// The static-model file read into models and a texture catalogue: a file written by hand, the
// data writer's output read back, and damaged files, each ending Init with its own message
// (this suite also runs under AddressSanitizer, which sees any read outside the file).

#include "loaders/StaticModelLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "StaticModelFiles.h"
#include "StaticModelFixture.h"
#include "datawriter/ByteWriter.h"

namespace {

// The bytes come from modelfixture::File and not from the data writer, so a misreading of the
// layout that writer and loader share would still show here. Most fields hold distinct values for
// the same reason: a value read from a neighbouring field does not match.
TEST(StaticModelLoader, ReadsAFileWrittenByHandToTheValuesWritten) {
  testsupport::ScratchDir dir;
  datawriter::WriteFile(dir.File("models.qxm"), modelfixture::File());
  cStaticModelLoader loader;
  loader.Init(dir.File("models.qxm"));

  ASSERT_EQ(loader.Table().size(), 1u);
  cStaticModel* model = loader.GetModel(modelfixture::kModelId);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(loader.GetShape(modelfixture::kModelId), model);
  EXPECT_EQ(model->Model(), model);
  EXPECT_EQ(model->DefaultTexture(), modelfixture::kDefaultTexture);
  EXPECT_EQ(model->Flags(), modelfixture::kModelFlags);
  const Sphere sphere = model->BoundingSphere();
  EXPECT_EQ(sphere.x, 0.5f);
  EXPECT_EQ(sphere.z, 0.25f);
  EXPECT_EQ(sphere.radius, 1.5f);
  ASSERT_EQ(model->VertexRecords().size(), 3u);
  // Vertex 2 is the one vertex of the fixture with a height other than 0, so this also shows that
  // the six floats of a record are stepped over correctly.
  EXPECT_EQ(model->VertexRecords()[2].z, 0.5f);
  EXPECT_EQ(model->VertexRecords()[2].nz, 1.0f);
  ASSERT_EQ(model->Corners().size(), 3u);
  EXPECT_EQ(model->Corners()[0].vertex, 2u);
  EXPECT_EQ(model->Corners()[0].unused[1], 8u);
  ASSERT_EQ(model->Extras().size(), 1u);
  // The extra record holds the bytes 0 to 23 in order, so its last byte is 23.
  EXPECT_EQ(model->Extras()[0][23], 23);

  ASSERT_EQ(model->Faces().size(), 1u);
  const StaticModelFace& face = model->Faces()[0];
  // The face names its corners as 2, 1, 0 but its vertices as 0, 1, 2, which tells the two index
  // triples apart.
  EXPECT_EQ(face.corners[0], 2u);
  EXPECT_EQ(face.unused[2], 6u);
  // The file holds u and v in pairs, corner by corner: (0, 0), (1, 0), (0, 1). Read as three u and
  // then three v, u[1] would be 0.
  EXPECT_EQ(face.u[1], 1.0f);
  EXPECT_EQ(face.v[2], 1.0f);
  // The face was written with texture -1, which stands for the model's default. The loader
  // replaces it by minus the default, here -0x1234, and negative ids lead to the art.
  EXPECT_EQ(face.textureId, -modelfixture::kDefaultTexture);
  EXPECT_EQ(face.source, StaticModelFace::TextureSource::Art);
  // An art texture is numbered from 0x4000 up: 0x4000 + 0x1234 = 0x5234.
  EXPECT_EQ(face.texture, 0x5234u);
  EXPECT_EQ(face.flags, 1u);

  // One white, opaque vertex-array entry per corner, at its vertex.
  std::vector<SceneVertex>& vertices = model->VertexArray();
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_EQ(vertices[0].y, 1.0f);  // corner 0 is vertex 2
  EXPECT_EQ(vertices[0].z, 0.5f);
  EXPECT_EQ(vertices[2].x, 0.0f);
  EXPECT_EQ(vertices[1].r + vertices[1].g + vertices[1].b + vertices[1].a, 4 * 255);

  const cStaticModelLight* light = model->Light();
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->flickering);
  EXPECT_EQ(light->z, 2.0f);
  EXPECT_EQ(light->radius, 3.0f);
  EXPECT_EQ(light->green, 128);
  // The record has three colour bytes and goes straight on to the delays, so the alpha is set by
  // the loader and not read.
  EXPECT_EQ(light->alpha, 255);
  EXPECT_EQ(light->minDelay, 50);
  EXPECT_EQ(light->maxDelay, 150);
  EXPECT_EQ(light->amount, 30);
  const cStaticModelEffect* effect = model->Effect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->name, "fire_and_smoke_from_a_big_brazie");  // 32 bytes without a NUL
  EXPECT_EQ(effect->z, 1.0f);
  EXPECT_EQ(effect->unused[0], 9u);
  const cStaticModelRaster& raster = model->Raster();
  EXPECT_EQ(raster.SizeX(), 2);
  EXPECT_EQ(raster.OffsetX(), -1);
  EXPECT_EQ(raster.OffsetZ(), 2);
  // This second cell is the last byte of the model stream: 457 + 24 bytes of raster header + 2
  // cells = 483. A raster that ends exactly at the stream's end must therefore be accepted.
  EXPECT_EQ(raster.Cell(1, 0, 0), 50);

  cStaticTextureLoader& textures = loader.Textures();
  ASSERT_EQ(textures.EntryCount(), 1u);
  // The position counts from the start of the file, not of the texture stream: 64 for the stream's
  // start, 72 for its header and entry table, 96 for the entry's header, 232 in all.
  EXPECT_EQ(textures.Entry(0).DataPosition(), modelfixture::kImagePosition);
  EXPECT_EQ(textures.Entry(0).DataSize(), modelfixture::kImageSize);
  EXPECT_TRUE(textures.Entry(0).IsColorKeyed());
  EXPECT_EQ(textures.Entry(0).ColorKey(), modelfixture::kColorKey);
  EXPECT_EQ(textures.EntryOfId(modelfixture::kNamedId), 0);  // "STONE" names "Stone"
}

TEST(StaticModelLoader, ReadsTheDataWritersOutputBackAsWritten) {
  datawriter::StaticModelData written = Triangle(0.5f);
  written.defaultTexture = -3;
  // The top bit is set so that flags which were cut or changed on their way through a signed value
  // would show.
  written.flags = 0x80000001;
  written.extras.push_back({});
  written.extras[0][5] = 42;
  // The face's texture is -7 where the fixture has -1: the loader must take this negative id for
  // the default as well.
  written.faces.push_back({{2, 1, 0}, {2, 1, 0}, {1, 2, 3}, {0.25f, 0.5f, 0.75f}, {1, 2, 3}, -7, 1});
  written.light = datawriter::ModelLight{};
  written.light->radius = 0.1f;
  written.effect = datawriter::ModelEffect{"fire", 0.5f, 0.25f, 0.125f, {1, 2, 3}};
  written.raster = datawriter::ModelRaster{1, 2, 3, -4, 5, -6, {1, 2, 3, 4, 5, 6}};
  ModelFile file = ModelFile::With(written);
  ASSERT_EQ(file.Load(), "");
  const cStaticModel* model = file.loader.GetModel(0x100);
  ASSERT_NE(model, nullptr);

  EXPECT_EQ(model->DefaultTexture(), -3);
  EXPECT_EQ(model->Flags(), 0x80000001u);
  EXPECT_EQ(model->Extras()[0][5], 42);
  ASSERT_EQ(model->Faces().size(), 2u);
  const StaticModelFace& face = model->Faces()[1];
  EXPECT_EQ(face.vertices[0], 2u);
  EXPECT_EQ(face.unused[0], 1u);
  EXPECT_EQ(face.u[2], 0.75f);
  EXPECT_EQ(face.v[0], 1.0f);
  EXPECT_EQ(face.textureId, 3);  // minus a negative default: entry 3, which the stream lacks
  EXPECT_EQ(face.source, StaticModelFace::TextureSource::None);
  // Face 0 names entry 0, which the file's one texture fills, so it gets a stream source where
  // face 1 gets none.
  EXPECT_EQ(model->Faces()[0].source, StaticModelFace::TextureSource::Stream);
  ASSERT_NE(model->Light(), nullptr);
  EXPECT_FALSE(model->Light()->flickering);
  EXPECT_EQ(model->Light()->radius, 0.1f);  // the smallest radius there is
  EXPECT_EQ(model->Effect()->name, "fire");
  EXPECT_EQ(model->Effect()->y, 0.25f);
  EXPECT_EQ(model->Effect()->unused[2], 3u);
  EXPECT_EQ(model->Raster().SizeZ(), 3);
  EXPECT_EQ(model->Raster().OffsetY(), 5);
  EXPECT_EQ(model->Raster().Cell(0, 1, 2), 6);  // (x x size y + y) x size z + z
  // This cell settles the order of the axes. In a 1 x 2 x 3 raster, cell (0, 1, 2) is the last one
  // whichever axis runs fastest, but (0, 0, 1) has index 1 and value 2 only if z does; with x
  // fastest and z slowest it would be index 2 and value 3.
  EXPECT_EQ(model->Raster().Cell(0, 0, 1), 2);
  EXPECT_EQ(file.loader.Textures().EntryOfId(1), 0);
}

// A light record whose first byte says "none" is no light, whatever else it holds.
TEST(StaticModelLoader, ALightThatIsNotPresentIsNoLight) {
  datawriter::StaticModelData model = Triangle();
  model.light = datawriter::ModelLight{};
  model.light->present = false;
  // A radius of 0 would be refused in a light that is present, so a clean load shows that the
  // first byte is looked at before the values are checked.
  model.light->radius = 0;
  ModelFile file = ModelFile::With(model);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.loader.GetModel(0x100)->Light(), nullptr);
  EXPECT_EQ(file.loader.GetModel(0x100)->Effect(), nullptr);
  EXPECT_TRUE(file.loader.GetModel(0x100)->Raster().IsEmpty());
}

// The first record of an id is the model; the models are built in the order of their ids.
TEST(StaticModelLoader, KeepsTheFirstRecordOfAnId) {
  ModelFile file;
  file.writer.AddTexture(TextureOf("stone", 0x808080));
  // The height tells the records apart: the first of each id lies at the id itself, the second at
  // 100. The ids are added in falling order, so the lookup cannot lean on the order in which they
  // were added.
  for (int id : {7, 5}) {
    file.writer.AddModel(id, Triangle(float(id)));
    file.writer.AddModel(id, Triangle(100));
  }
  file.Build();
  ASSERT_EQ(file.Load(), "");
  ASSERT_EQ(file.loader.Table().size(), 2u);
  EXPECT_EQ(file.loader.GetModel(5)->VertexRecords()[0].z, 5.0f);
  EXPECT_EQ(file.loader.GetModel(7)->VertexRecords()[0].z, 7.0f);
  // An id between two existing ones gives null, not its neighbour.
  EXPECT_EQ(file.loader.GetModel(6), nullptr);
}

// What packets and the ground textures may ask while no file is loaded.
TEST(StaticModelLoader, AnswersNullWhileNothingIsLoaded) {
  cStaticModelLoader loader;
  EXPECT_EQ(loader.GetModel(0x100), nullptr);
  EXPECT_EQ(loader.GetTexture(1), nullptr);
  ModelFile file = ModelFile::With(Triangle());
  ASSERT_EQ(file.Load(), "");
  file.loader.DeInit();
  EXPECT_FALSE(file.loader.IsLoaded());
  EXPECT_EQ(file.loader.GetModel(0x100), nullptr);
  EXPECT_EQ(file.loader.GetTexture(1), nullptr);
  // Load writes the same bytes again and calls Init on the same loader, so DeInit has to leave it
  // fit for another Init.
  EXPECT_EQ(file.Load(), "");  // and loads again
  EXPECT_NE(file.loader.GetModel(0x100), nullptr);
}

TEST(StaticModelLoader, AMissingFileIsNamed) {
  cStaticModelLoader loader;
  try {
    // The path is relative to the working directory, and the test counts on no such file being
    // there. The message must repeat the path just as it was passed.
    loader.Init("./data/models.qxm");
    FAIL() << "no exception";
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "model file not found: ./data/models.qxm");
  }
  EXPECT_FALSE(loader.IsLoaded());
}

// The data writer's file, damaged in one place.
struct Damage {
  const char* what;
  // Runs on a file that is already built, and changes its bytes before Load writes them to disk.
  std::function<void(ModelFile&)> damage;
  // The whole message, compared for equality. It may not be empty, since ExpectMessages also
  // requires that nothing is loaded after the damage.
  std::string message;
};

void ExpectMessages(const datawriter::StaticModelData& model, const std::vector<Damage>& cases) {
  // Without this check, a model that is refused even undamaged could make a case pass for the
  // wrong reason. ASSERT_EQ leaves the function by a plain return, which is why the helper returns
  // void.
  ASSERT_EQ(ModelFile::With(model).Load(), "") << "the undamaged file";
  for (const Damage& c : cases) {
    // Each case starts from a newly built file, so damages do not add up.
    ModelFile file = ModelFile::With(model);
    c.damage(file);
    EXPECT_EQ(file.Load(), c.message) << c.what;
    EXPECT_FALSE(file.loader.IsLoaded()) << c.what;
    EXPECT_EQ(file.loader.GetModel(0x100), nullptr) << c.what;
  }
}

TEST(StaticModelLoader, DamagedContainersAndTextureStreamsEndInitWithTheirMessage) {
  const std::string invalidFile = "invalid model file", invalidStream = "invalid texture stream";
  // Sizes are chosen to miss by little or to wrap. A model table record takes 28 bytes, and
  // 0x0924924A of them make 2^32 + 24, which in 32 bits would look like 24 bytes and fit. Likewise
  // 0x20000000 entry table records of 8 bytes make exactly 2^32, which would wrap to 0. A name
  // record takes 36 bytes, so its table is moved to end one byte behind the stream.
  ExpectMessages(Triangle(), {
      {"63 bytes", [](ModelFile& f) { f.bytes.resize(63); }, "invalid model size (<headersize)"},
      {"another magic", [](ModelFile& f) { f.bytes[3] = 'X'; }, invalidFile},
      {"size one off", [](ModelFile& f) { f.SetU32(4, uint32_t(f.bytes.size() + 1)); }, "invalid model file size"},
      {"version 1 before the size",
       [](ModelFile& f) {
         // Version and size are both made wrong, so the message tells which of the two is checked
         // first.
         f.SetU32(8, 1);
         f.SetU32(4, 0);
       },
       "model file has an invalid version!"},
      {"model table one byte past the file",
       [](ModelFile& f) { f.SetU32(12, uint32_t(f.bytes.size() - 28 + 1)); }, invalidFile},
      {"model count that wraps in 32 bits", [](ModelFile& f) { f.SetU32(16, 0x0924924A); }, invalidFile},
      {"texture stream past the file", [](ModelFile& f) { f.SetU32(24, uint32_t(f.bytes.size())); }, invalidFile},
      {"model stream past the file",
       [](ModelFile& f) { f.SetU32(f.ModelTable() + 4, uint32_t(f.bytes.size() - f.U32At(f.ModelTable() + 8) + 1)); },
       invalidFile},
      {"texture stream of 63 bytes", [](ModelFile& f) { f.SetU32(24, 63); }, "invalid texture stream size (<headersize)"},
      {"texture stream magic", [](ModelFile& f) { f.bytes[f.TextureStream()] = 'q'; }, invalidStream},
      {"texture stream version",
       [](ModelFile& f) { f.SetU32(f.TextureStream() + 8, 3); }, "texture stream has an invalid version!"},
      {"entry table past the stream",
       [](ModelFile& f) { f.SetU32(f.TextureStream() + 16, 0x20000000); }, invalidStream},
      {"an entry of 95 bytes",
       [](ModelFile& f) { f.SetU32(f.TextureStream() + f.U32At(f.TextureStream() + 12) + 4, 95); }, invalidStream},
      {"an entry past the stream",
       [](ModelFile& f) { f.SetU32(f.TextureStream() + f.U32At(f.TextureStream() + 12), 0xFFFFFF00); },
       invalidStream},
      {"a wrong data size",
       [](ModelFile& f) {
         // Two steps lead to the entry: the stream header at 12 gives the entry table, and the
         // table's first field gives the entry. Both offsets count from the start of the texture
         // stream.
         const size_t entry = f.TextureStream() + f.U32At(f.TextureStream() + f.U32At(f.TextureStream() + 12));
         // The smaller size would still fit inside the entry; it is refused because the data size
         // must agree with the entry's size in the table.
         f.SetU32(entry + 72, f.U32At(entry + 72) - 1);
       },
       invalidStream},
      {"name table past the stream",
       [](ModelFile& f) { f.SetU32(f.TextureStream() + 20, f.U32At(24) - 36 + 1); }, invalidStream},
      {"model stream of 127 bytes", [](ModelFile& f) { f.SetU32(f.ModelTable() + 8, 127); },
       "invalid model size (<headersize)"},
      {"model stream size one off", [](ModelFile& f) { f.SetU32(f.FirstModel() + 4, f.U32At(f.FirstModel() + 4) + 1); },
       "invalid model stream size"},
      {"model stream magic", [](ModelFile& f) { f.bytes[f.FirstModel() + 3] = 'H'; }, "invalid model stream"},
      {"model stream version", [](ModelFile& f) { f.SetU32(f.FirstModel() + 8, 1); },
       "model stream has an invalid version!"},
  });
}

// A model stream whose fields are set through the data writer's records, or patched in its
// header (offsets from the stream's first byte).
datawriter::StaticModelData WithLight(bool flickering, float radius, int minDelay, int maxDelay, int amount) {
  datawriter::StaticModelData model = Triangle();
  // The light has to exist before its fields can be set. Its present flag stays at the default,
  // and the cases below count on that being set, as an absent light is not checked.
  model.light = datawriter::ModelLight{};
  model.light->flickering = flickering;
  model.light->radius = radius;
  model.light->minDelay = minDelay, model.light->maxDelay = maxDelay, model.light->amount = amount;
  return model;
}

std::string LoadModel(const datawriter::StaticModelData& model) { return ModelFile::With(model).Load(); }

// The checks run in the order radius, shortest delay, longest delay, amount, and the first to fail
// gives the message. The limits as the cases show them: a radius from 0.1, a shortest delay from
// 10, with that a longest delay from 20, and an amount from 1 to 100.
TEST(StaticModelLoader, ChecksLightsInOrderAtTheirBoundaries) {
  const struct {
    bool flickering;
    // NAN compares false with everything, so a plain test for a radius below 0.1 would let it
    // through; the loader must refuse it too.
    float radius;
    // In the case near the top of the range the delays are just 7 apart, and adding 10 to
    // 0x7FFFFFF8 would overflow a signed 32-bit int. The loader has to refuse it all the same.
    int minDelay, maxDelay, amount;
    std::string message;
  } cases[] = {
      {true, 0.05f, 10, 20, 100, "invalid light radius"},
      {true, NAN, 10, 20, 100, "invalid light radius"},
      {true, 0.05f, 9, 0, 0, "invalid light radius"},  // the radius first
      {true, 1, 9, 20, 100, "invalid flicker min delay"},
      {true, 1, 9, 0, 0, "invalid flicker min delay"},
      {true, 1, 10, 19, 100, "invalid flicker max delay"},
      {true, 1, 0x7FFFFFF8, 0x7FFFFFFF, 100, "invalid flicker max delay"},
      {true, 1, 10, 20, 0, "invalid flicker amount"},
      {true, 1, 10, 20, 101, "invalid flicker amount"},
      {false, 1, 10, 19, 100, "invalid flicker max delay"},  // steady lights are checked too
      {true, 0.1f, 10, 20, 100, ""},
      {false, 1, 10, 20, 100, ""},
      {true, 1, 10, 20, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadModel(WithLight(c.flickering, c.radius, c.minDelay, c.maxDelay, c.amount)), c.message)
        << c.radius << " " << c.minDelay << " " << c.maxDelay << " " << c.amount;
  }
}

TEST(StaticModelLoader, ChecksRasterSizesBeforeReadingTheirCells) {
  const struct {
    // Unsigned, so that 0x80000000 can be written; the loader reports it as a size below 0, and 0
    // itself gets the same message.
    uint32_t x, y, z;
    // The number of cell bytes really written, which need not be x * y * z: the 4 x 4 x 4 case
    // needs 64 and gets 63.
    size_t cells;
    std::string message;
  } cases[] = {
      {127, 1, 1, 127, ""},
      {127, 127, 1, 127 * 127, ""},
      {128, 1, 1, 128, "model raster load error: size >= 128"},
      {0, 5, 5, 0, "model raster load error: size < 0"},
      {5, 0x80000000, 5, 0, "model raster load error: size < 0"},
      {200, 0, 1, 0, "model raster load error: size < 0"},  // a size of 0 is found first
      {4, 4, 4, 63, "invalid model stream"},                // cells past the stream's end
  };
  for (const auto& c : cases) {
    datawriter::StaticModelData model = Triangle();
    model.raster = datawriter::ModelRaster{c.x, c.y, c.z, 0, 0, 0, std::vector<uint8_t>(c.cells, 1)};
    EXPECT_EQ(LoadModel(model), c.message) << c.x << " x " << c.y << " x " << c.z;
  }
}

TEST(StaticModelLoader, DamagedModelStreamsEndInitWithTheirMessage) {
  const std::string invalid = "invalid model stream";
  datawriter::StaticModelData model = Triangle();
  // Effect, raster and light are all added so that the cases have valid offsets to move and each
  // refusal comes from the moved one.
  model.effect = datawriter::ModelEffect{"fire"};
  model.raster = datawriter::ModelRaster{1, 1, 1, 0, 0, 0, {9}};
  model.light = datawriter::ModelLight{};
  // Header fields of the stream: offsets and counts at 20 (vertices), 28 (faces), 36 (corners),
  // 44 (extras), the light at 60, the raster at 80, the effect at 92.
  auto header = [](size_t field, std::function<uint32_t(ModelFile&, uint32_t)> value) {
    // The current value of the field goes to the callback and its result is written back. A
    // callback may thus follow the offset to damage a record behind it, and return the offset
    // unchanged.
    return [field, value](ModelFile& f) { f.SetU32(f.FirstModel() + field, value(f, f.U32At(f.FirstModel() + field))); };
  };
  auto streamSize = [](ModelFile& f) { return f.U32At(f.FirstModel() + 4); };
  // Most tables are moved so that a record ends one byte past the stream: a face of 68 bytes at
  // size - 67, a light of 49 at size - 48, an effect of 80 at size - 79, a raster header of 24 at
  // size - 23. The vertex count 0x0AAAAAAB times 24 bytes is 2^32 + 8, which would seem to fit if
  // it were reckoned in 32 bits.
  ExpectMessages(model, {
      {"face corner equal to the corner count",
       header(28, [](ModelFile& f, uint32_t faces) {
         // A face begins with three vertex indices, 12 bytes, and 8 more lead to its third corner.
         // The model has 3 corners, so 3 is the first index out of range.
         f.SetU32(f.FirstModel() + faces + 12 + 8, 3);
         return faces;
       }),
       invalid},
      {"face vertex equal to the vertex count",
       header(28, [](ModelFile& f, uint32_t faces) {
         f.SetU32(f.FirstModel() + faces + 4, 3);
         return faces;
       }),
       invalid},
      {"corner vertex equal to the vertex count",
       header(36, [](ModelFile& f, uint32_t corners) {
         // Corner records take 12 bytes, so this is the vertex index of the second corner.
         f.SetU32(f.FirstModel() + corners + 12, 3);
         return corners;
       }),
       invalid},
      {"vertex table past the stream", header(24, [](ModelFile&, uint32_t) { return 0x0AAAAAAB; }), invalid},
      {"corner table past the stream", header(36, [=](ModelFile& f, uint32_t) { return streamSize(f) - 11; }), invalid},
      {"extra table past the stream", header(48, [](ModelFile&, uint32_t) { return 100000; }), invalid},
      {"face table past the stream", header(28, [=](ModelFile& f, uint32_t) { return streamSize(f) - 67; }), invalid},
      {"face count past the stream", header(32, [](ModelFile&, uint32_t) { return 0x7FFFFFFF; }), invalid},
      {"light past the stream", header(60, [=](ModelFile& f, uint32_t) { return streamSize(f) - 48; }), invalid},
      {"effect past the stream", header(92, [=](ModelFile& f, uint32_t) { return streamSize(f) - 79; }), invalid},
      {"raster past the stream", header(80, [=](ModelFile& f, uint32_t) { return streamSize(f) + 1; }), invalid},
      {"raster header cut", header(80, [=](ModelFile& f, uint32_t) { return streamSize(f) - 23; }), invalid},
  });
}

}  // namespace
