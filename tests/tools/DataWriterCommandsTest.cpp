/*
 * Calls the data writer's commands in process, with the argument lists a command line would give
 * them, and checks the files they leave in a scratch folder. The image tests paint small BMPs,
 * pass them as "id:file" words and read the result back through the program's own loaders, so
 * writer and reader are held to the same format. Those loaders are global objects shared by the
 * tests, so a test that opens one also closes it. Return codes are part of what is checked: 0 for
 * success, 1 for a bad argument and 2 when the folder is left out.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "datawriter/ArtWriter.h"
#include "datawriter/DemoGumpSheet.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/TexmapWriter.h"
#include "datawriter/TextureWriter.h"
#include "datawriter/VerdataWriter.h"
#include "loaders/ArtLoader.h"
#include "loaders/Color16.h"
#include "loaders/GumpLoader.h"
#include "renderer/SurfacePixels.h"
#include "support/ScratchDir.h"

namespace {

// A BMP of one colour (R, G, B), with (0, 0) in a second colour.
std::string SaveImage(const testsupport::ScratchDir& dir, const std::string& name, int w, int h, uint32_t rgb,
                      uint32_t corner) {
  // The masks put red in the lowest byte, so 0x0000F8 is red, 0x00F800 green and 0xF80000 blue.
  // There is no alpha mask.
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x0000FF, 0x00FF00, 0xFF0000, 0);
  SDL_FillRect(surface, nullptr, rgb);
  SDL_Rect first = {0, 0, 1, 1};
  SDL_FillRect(surface, &first, corner);
  SDL_SaveBMP(surface, dir.File(name).c_str());
  SDL_FreeSurface(surface);
  return dir.File(name);
}

TEST(DataWriterCommands, ArtFromImagesReadsBack) {
  testsupport::ScratchDir dir;
  std::string land = SaveImage(dir, "land.bmp", 44, 44, 0x0000F8, 0);
  std::string item = SaveImage(dir, "item.bmp", 3, 2, 0x00F800, 0xF80000);
  // Ids may be hexadecimal or decimal: 16385 is 0x4001. Those from 0x4000 on are read back as
  // static art, those below as ground art.
  ASSERT_EQ(datawriter::RunArtCommand({dir.Path(), "0x10:" + land, "16385:" + item}), 0);

  pArtLoader.Init(dir.File("art.mul"), dir.File("artidx.mul"));
  PixelImage image;
  ASSERT_TRUE(pArtLoader.DecodeGroundArt(0x10, image));
  // Eight-bit 0xF8 keeps its top five bits, 31, which in the red field is 0x7C00. The source image
  // is black at this corner, so the red here shows that the decoded tile does not take this pixel
  // from it.
  EXPECT_EQ(image.At(0, 0), Color16To32(0x7C00));
  ASSERT_TRUE(pArtLoader.DecodeStaticArt(0x4001, false, false, image));
  EXPECT_EQ(image.imageWidth, 3);
  EXPECT_EQ(image.At(0, 1), Color16To32(0x001F));  // the image's top left, stored in the last row
  EXPECT_EQ(image.At(1, 1), Color16To32(0x03E0));
  // The id just before the written item has no picture and must fail to decode, not yield a
  // neighbour's.
  EXPECT_FALSE(pArtLoader.DecodeStaticArt(0x4000, false, false, image));
  pArtLoader.DeInit();
}

TEST(DataWriterCommands, GumpsAndTheirPatches) {
  testsupport::ScratchDir dir;
  std::string plain = SaveImage(dir, "plain.bmp", 5, 4, 0x0000F8, 0x0000F8);
  std::string newer = SaveImage(dir, "newer.bmp", 2, 2, 0xF80000, 0xF80000);
  ASSERT_EQ(datawriter::RunGumpsCommand({dir.Path(), "7:" + plain}), 0);
  // The word is file number, id, image: 12:7 replaces gump 7.
  ASSERT_EQ(datawriter::RunVerdataCommand({dir.Path(), "12:7:" + newer}), 0);

  pGumpLoader.Init(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
  PixelImage image;
  // Decoded once before the patch file is opened, to show that gumpart.mul still holds the
  // 5-pixel-wide original.
  ASSERT_TRUE(pGumpLoader.DecodeGump(7, image));
  EXPECT_EQ(image.imageWidth, 5);
  pVerdataLoader.Init(dir.File("verdata.mul"));
  // The gump loader is not opened again: the patch takes effect on the next decode, and the same
  // id is now 2 wide.
  ASSERT_TRUE(pGumpLoader.DecodeGump(7, image));
  EXPECT_EQ(image.imageWidth, 2);
  EXPECT_EQ(image.At(1, 1), Color16To32(0x001F));
  // Left open, the patches would also apply to gumps that later tests decode.
  pVerdataLoader.DeInit();
  pGumpLoader.DeInit();
}

// The run script takes the start position from the last words of the demo command.
TEST(DataWriterCommands, DemoAndTexturesMakeARunFolder) {
  testsupport::ScratchDir dir;
  testing::internal::CaptureStdout();
  ASSERT_EQ(datawriter::RunDemoCommand({dir.Path()}), 0);
  const std::string said = testing::internal::GetCapturedStdout();
  const std::string start = "start at " + std::to_string(datawriter::DemoWorld::kStartX) + "," +
                            std::to_string(datawriter::DemoWorld::kStartY) + "\n";
  // The sizes are unsigned, so without this check a shorter output would make the substr position
  // below wrap round.
  ASSERT_GE(said.size(), start.size());
  EXPECT_EQ(said.substr(said.size() - start.size()), start);
  // Runs on the same folder as the demo command, so the list below also shows that the two sets of
  // files live side by side.
  ASSERT_EQ(datawriter::RunTexturesCommand({dir.Path()}), 0);
  for (const char* file : {"map0.mul", "statics0.mul", "tiledata.mul", "xml/Maps.xml", "xml/particles.xml",
                           "textures/water1.png", "textures/char_shadow.png", "textures/fire.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(file))) << file;
  }
  EXPECT_EQ(datawriter::RunDemoCommand({}), 2);
}

TEST(DataWriterCommands, TheCharactersShadowIsASoftDarkDisc) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(datawriter::RunTexturesCommand({dir.Path()}), 0);
  SDL_Surface* surface = IMG_Load(dir.File("textures/char_shadow.png").c_str());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->BitsPerPixel, 32);
  // The pixels are copied into a vector, so they outlive the surface freed below.
  const std::vector<uint8_t> pixels = RGBAFromSurface32(surface);
  const int size = surface->w;
  SDL_FreeSurface(surface);
  // Four bytes a pixel with alpha last. The width also serves as the height, so the picture is
  // taken to be square.
  auto alpha = [&](int x, int y) { return pixels[(size_t(y) * size + x) * 4 + 3]; };
  // The OR is 0 only when red, green and blue are all 0.
  EXPECT_EQ(pixels[0] | pixels[1] | pixels[2], 0);  // black
  EXPECT_GE(alpha(size / 2, size / 2), 150);
  // Together with the next checks this follows the fade outwards: strongest in the centre, weaker
  // but present halfway, nothing at the edge.
  EXPECT_GT(alpha(size / 2, size / 2), alpha(size / 4, size / 2));
  EXPECT_GT(alpha(size / 4, size / 2), 0);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(0, size / 2), 0);
}

TEST(DataWriterCommands, GumpSheetShowsTheDemosArtAsPictures) {
  testsupport::ScratchDir dir;
  // The command's own messages are captured and dropped to keep them out of the test's output.
  testing::internal::CaptureStdout();
  ASSERT_EQ(datawriter::RunGumpSheetCommand({dir.Path()}), 0);
  testing::internal::GetCapturedStdout();
  for (const char* file : {"contact.png", "fonts.png", "gump_60.png", "gump_45000.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(file))) << file;
  }
  datawriter::Image16 backpack;
  std::string error;
  // Loading the picture shows that it is a readable image, where the loop above only shows that
  // the files exist.
  ASSERT_TRUE(datawriter::LoadImage16(dir.File("gump_60.png"), backpack, error)) << error;
  EXPECT_EQ(backpack.width, 230);
  EXPECT_EQ(datawriter::RunGumpSheetCommand({}), 2);
}

TEST(DataWriterCommands, BadArgumentsAreRefused) {
  testsupport::ScratchDir dir;
  std::string small = SaveImage(dir, "small.bmp", 8, 8, 0, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(datawriter::RunArtCommand({dir.Path(), "5:" + small}), 1);  // a land tile must be 44 x 44
  // The same 8 x 8 image is refused as a texmap too.
  EXPECT_EQ(datawriter::RunTexmapsCommand({dir.Path(), "1:" + small}), 1);
  // A word without the "id:file" form is an error, as is a well-formed one whose file does not
  // exist.
  EXPECT_EQ(datawriter::RunGumpsCommand({dir.Path(), "nonsense"}), 1);
  EXPECT_EQ(datawriter::RunGumpsCommand({dir.Path(), "3:" + dir.File("missing.png")}), 1);
  // File number 5 is refused, where the patch test has 12 accepted.
  EXPECT_EQ(datawriter::RunVerdataCommand({dir.Path(), "5:1:" + small}), 1);
  EXPECT_EQ(datawriter::RunArtCommand({}), 2);
  testing::internal::GetCapturedStderr();
}

}  // namespace
