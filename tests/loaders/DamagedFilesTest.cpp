// Damaged entries must end in null and one log line naming the file and the id: never a hang,
// a crash or a read outside their data (this suite also runs under AddressSanitizer).

#include <gtest/gtest.h>

#include <functional>

#include "ImageFiles.h"
#include "datawriter/ArtWriter.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/GumpWriter.h"

namespace {

using datawriter::ByteWriter;

// Static art with the given size, row positions and raw run bytes.
std::vector<uint8_t> Art(int width, int height, std::vector<uint16_t> rows, std::vector<uint16_t> runs) {
  // Row positions count from the end of the row table, so 0 is the first run value. The height and
  // the rows are written as given, without being matched, which lets a case cut the table short.
  ByteWriter out;
  out.U32(0);
  out.U16(uint16_t(width));
  out.U16(uint16_t(height));
  for (uint16_t row : rows) out.U16(row);
  for (uint16_t value : runs) out.U16(value);
  return out.Data();
}

// A gump entry from raw row positions and runs.
std::vector<uint8_t> Gump(std::vector<uint32_t> rows, std::vector<uint32_t> runs) {
  // Positions count 32-bit words from the start of the entry, so the first run of a one-row gump
  // is at 1. A run is count << 16 | colour: 0x00020005 is two pixels of colour 5. The size is not
  // part of the entry; the cases give it to the index as width << 16 | height.
  ByteWriter out;
  for (uint32_t row : rows) out.U32(row);
  for (uint32_t run : runs) out.U32(run);
  return out.Data();
}

// The image is thrown away, since the cases look only at the result and the log.
bool DecodeArt(int id) {
  PixelImage image;
  return id < 0x4000 ? pArtLoader.DecodeGroundArt(id, image) : pArtLoader.DecodeStaticArt(id, true, true, image);
}

bool DecodeGump(int id) {
  PixelImage image;
  return pGumpLoader.DecodeGump(id, image);
}

bool DecodeTexmap(int id) {
  PixelImage image;
  return pGroundTextureLoader.DecodeTexture(id, image);
}

// One damaged entry and the way to reach it: build runs before the files are opened, decode
// afterwards with id. A bad patch has verdata.mul as its file, although its id is that of an art
// or gump entry.
struct DamagedCase {
  const char* name;
  std::function<void(ImageFiles&)> build;
  std::function<bool(int)> decode;
  int id;
  const char* file;  // the file the log line names
};

const int A = 0x4000;  // the first static art id

// A static art run is a skip, a count and that many pixels; the pair 0, 0 ends the row. The first
// case skips one column four times without a pixel and so gets to column 4 in a row of width 2,
// which a check on runs with pixels alone would miss. A gump row has no end mark: it is done when
// its counts add up to the width, so runs of count 0 bring it no nearer to its end.
const DamagedCase kCases[] = {
    {"art: zero-length runs that only skip, past the width",
     [](ImageFiles& f) { f.art.Add(A, Art(2, 1, {0}, {1, 0, 1, 0, 1, 0, 1, 0})); }, DecodeArt, A, "art.mul"},
    {"art: a run longer than the row", [](ImageFiles& f) { f.art.Add(A, Art(2, 1, {0}, {0, 3, 1, 1, 1, 0, 0})); },
     DecodeArt, A, "art.mul"},
    {"art: a row that never ends", [](ImageFiles& f) { f.art.Add(A, Art(4, 1, {0}, {0, 1, 1})); }, DecodeArt, A,
     "art.mul"},
    {"art: pixels cut off by the entry's end", [](ImageFiles& f) { f.art.Add(A, Art(4, 1, {0}, {0, 4, 1})); },
     DecodeArt, A, "art.mul"},
    {"art: a row position past the entry", [](ImageFiles& f) { f.art.Add(A, Art(1, 1, {0xFFFF}, {0, 0})); },
     DecodeArt, A, "art.mul"},
    {"art: width 0", [](ImageFiles& f) { f.art.Add(A, Art(0, 1, {0}, {0, 0})); }, DecodeArt, A, "art.mul"},
    {"art: height 0", [](ImageFiles& f) { f.art.Add(A, Art(1, 0, {}, {})); }, DecodeArt, A, "art.mul"},
    // The size caps, with whole rows: without the cap these would decode.
    {"art: wider than 1024", [](ImageFiles& f) { f.art.Add(A, Art(1025, 1, {0}, {1024, 1, 0x7C00, 0, 0})); },
     DecodeArt, A, "art.mul"},
    {"art: higher than 1024",
     [](ImageFiles& f) { f.art.Add(A, Art(1, 1025, std::vector<uint16_t>(1025, 0), {0, 1, 0x7C00, 0, 0})); },
     DecodeArt, A, "art.mul"},
    {"art: row table cut off", [](ImageFiles& f) { f.art.Add(A, Art(1, 50, {0, 0}, {})); }, DecodeArt, A, "art.mul"},
    {"art: header cut off", [](ImageFiles& f) { f.art.Add(A, {0, 0, 0, 0, 1}); }, DecodeArt, A, "art.mul"},
    {"art: offset past the file", [](ImageFiles& f) { f.art.SetEntry(A, IndexEntry{0x7FFFFF00, 100, 0}); },
     DecodeArt, A, "art.mul"},
    {"art: length past the file",
     [](ImageFiles& f) {
       // The entry has real data at offset 0, so the length in the index is what runs past the
       // file.
       f.art.Add(A, Art(1, 1, {0}, {0, 0}));
       f.art.SetEntry(A, IndexEntry{0, 0x7FFFFFFF, 0});
     },
     DecodeArt, A, "art.mul"},
    {"art: negative length", [](ImageFiles& f) { f.art.SetEntry(A, IndexEntry{0, -20, 0}); }, DecodeArt, A,
     "art.mul"},
    {"art: a land tile cut off by the file's end", [](ImageFiles& f) { f.art.Add(5, std::vector<uint8_t>(100, 1)); },
     DecodeArt, 5, "art.mul"},
    {"art: a patch past the end of verdata.mul",
     [](ImageFiles& f) { f.verdata.AddRecord(VerdataEntry{4, A, 1000, 10, 0}); }, DecodeArt, A, "verdata.mul"},
    {"gump: zero-count runs never fill the row",
     [](ImageFiles& f) { f.gumps.Add(0, Gump({1}, {0x00000005, 0x00000005, 0x00000005}), 2 << 16 | 1); }, DecodeGump,
     0, "gumpart.mul"},
    {"gump: a run longer than the row",
     [](ImageFiles& f) { f.gumps.Add(0, Gump({1}, {0x00030005}), 2 << 16 | 1); }, DecodeGump, 0, "gumpart.mul"},
    {"gump: a row position past the entry",
     [](ImageFiles& f) { f.gumps.Add(0, Gump({0x40000000}, {0x00020005}), 2 << 16 | 1); }, DecodeGump, 0,
     "gumpart.mul"},
    {"gump: wider than 1024", [](ImageFiles& f) { f.gumps.Add(0, Gump({1}, {1025u << 16 | 5}), 1025 << 16 | 1); },
     DecodeGump, 0, "gumpart.mul"},
    {"gump: higher than 1024",
     [](ImageFiles& f) { f.gumps.Add(0, Gump(std::vector<uint32_t>(1025, 1025), {0x00010005}), 1 << 16 | 1025); },
     DecodeGump, 0, "gumpart.mul"},
    {"gump: row table cut off", [](ImageFiles& f) { f.gumps.Add(0, Gump({2, 2}, {}), 1 << 16 | 1000); }, DecodeGump,
     0, "gumpart.mul"},
    {"gump: offset past the file", [](ImageFiles& f) { f.gumps.SetEntry(0, IndexEntry{1 << 30, 8, 1 << 16 | 1}); },
     DecodeGump, 0, "gumpart.mul"},
    {"gump: a patch past the end of verdata.mul",
     [](ImageFiles& f) { f.verdata.AddRecord(VerdataEntry{12, 0, 40, 1000, 1 << 16 | 1}); }, DecodeGump, 0,
     "verdata.mul"},
    {"texmap: offset past the file", [](ImageFiles& f) { f.texmaps.SetEntry(0, IndexEntry{1 << 20, 8192, 0}); },
     DecodeTexmap, 0, "texmaps.mul"},
    {"texmap: a length of another size", [](ImageFiles& f) { f.texmaps.Add(0, std::vector<uint8_t>(8190, 0), 0); },
     DecodeTexmap, 0, "texmaps.mul"},
};

TEST(DamagedFiles, EachEndsInNullAndOneLogLineNamingFileAndId) {
  for (const DamagedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own files, so that no entry of one is left in the next.
    ImageFiles files;
    c.build(files);
    files.Open();
    // Capturing starts after Open(), so the count below covers the decoding alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.decode(c.id));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The space after the id keeps a longer number from matching, as entry 5 would in entry 50.
    // The id is logged in decimal, 16384 for 0x4000.
    EXPECT_NE(log.find(std::string(c.file) + ": entry " + std::to_string(c.id) + " "), std::string::npos) << log;
  }
}

TEST(DamagedFiles, TheCachesRememberThemAsEmptyTextures) {
  ImageFiles files;
  files.art.Add(A, Art(2, 1, {0}, {0, 3, 1, 1, 1, 0, 0}));
  files.Open();
  testing::internal::CaptureStderr();
  // Three pixels in a row of width 2 fail to decode, yet the cache returns a texture and not null;
  // its width of 0 marks the failure. The second call must give the same object without decoding
  // again, which would add a second log line.
  Texture* first = pTextureBuffer.GetArtTexture(A);
  Texture* again = pTextureBuffer.GetArtTexture(A);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->GetWidth(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
