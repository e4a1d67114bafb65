/*
 * Checks what the gump cache hands out for an id, both for textures registered at run time and for
 * gumps loaded from the image files. A file gump is loaded on its first lookup, and what that
 * lookup produced is returned from then on. Null and an empty texture mean different things here:
 * null while the files are closed, an empty texture for an id that fails to load. Only the last
 * test decodes real images, so it alone asks for a GL window.
 */
#include "gui/GumpCache.h"

#include <gtest/gtest.h>

#include "datawriter/GumpWriter.h"
#include "loaders/GumpLoader.h"
#include "loaders/ImageFiles.h"
#include "support/GLTestWindow.h"

namespace {

using datawriter::Image16;

// Sizes the index to end at this id, so gumps go in by rising id and before the files are opened.
void AddGump(ImageFiles& files, uint32_t id, const Image16& image) {
  files.gumps.SetCount(id + 1);
  files.gumps.Add(id, datawriter::EncodeGump(image), datawriter::GumpExtra(image));
}

// An id is not handed out twice: with 0x10001 unregistered and 0x10002 cleared, the next one is
// still 0x10003.
TEST(GumpCache, RegisteredIdsCountOnFromOneAbove0x10000AndSurviveAClear) {
  GUI::GumpCache cache;
  auto* first = new Texture();
  EXPECT_EQ(cache.RegisterGump(first), 0x10001);
  EXPECT_EQ(cache.RegisterGump(new Texture()), 0x10002);
  EXPECT_EQ(cache.GetGumpTexture(0x10001), first);
  cache.UnregisterGump(0x10001);
  EXPECT_EQ(cache.GetGumpTexture(0x10001), nullptr);
  EXPECT_EQ(cache.GetSizedGumpTexture(0x10001, 10, 10), nullptr);
  cache.ClearGumpCache();
  EXPECT_EQ(cache.GetGumpTexture(0x10002), nullptr);
  EXPECT_EQ(cache.RegisterGump(new Texture()), 0x10003);
}

// Scripts and server dialogs still draw while the game data is released.
TEST(GumpCache, WhileTheGumpFilesAreClosedEveryLookupGetsNull) {
  // The loader is global, so files left open elsewhere would make the null checks below
  // meaningless.
  ASSERT_FALSE(pGumpLoader.IsOpen());
  GUI::GumpCache cache;
  EXPECT_EQ(cache.GetGumpTexture(7), nullptr);
  EXPECT_EQ(cache.GetSizedGumpTexture(7, 20, 20), nullptr);
  ImageFiles files;
  files.Open();
  EXPECT_NE(cache.GetGumpTexture(7), nullptr);  // nothing was remembered for the closed files
}

// Plain and sized lookups return the same placeholder, with width 0 and GL name 0, so callers get
// a texture they can query.
TEST(GumpCache, AGumpThatDoesNotLoadIsRememberedAsAnEmptyTexture) {
  ImageFiles files;
  files.Open();
  GUI::GumpCache cache;
  Texture* missing = cache.GetGumpTexture(7);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetWidth(), 0);
  EXPECT_EQ(missing->GetName(), 0u);
  EXPECT_EQ(cache.GetGumpTexture(7), missing);
  EXPECT_EQ(cache.GetSizedGumpTexture(7, 20, 20), missing);
  EXPECT_NE(cache.GetGumpTexture(-1), nullptr);
  // Only registered ids can be let go one by one.
  cache.UnregisterGump(7);
  EXPECT_EQ(cache.GetGumpTexture(7), missing);
}

// Whichever lookup comes first decides the image: gump 1 stays 10 wide when later asked for at 100
// x 20, and gump 2, first asked for at 100 x 20, keeps that size for a plain lookup.
TEST(GumpCache, ThePlainAndTheTiledImageShareTheIdsEntry) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  AddGump(files, 1, Image16(10, 10, 0x7C00));
  AddGump(files, 2, Image16(10, 10, 0x001F));
  files.Open();
  GUI::GumpCache cache;
  Texture* plain = cache.GetGumpTexture(1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetImageWidth(), 10);
  EXPECT_EQ(cache.GetSizedGumpTexture(1, 100, 20), plain);
  Texture* tiled = cache.GetSizedGumpTexture(2, 100, 20);
  ASSERT_NE(tiled, nullptr);
  EXPECT_EQ(tiled->GetImageWidth(), 100);
  EXPECT_EQ(tiled->GetImageHeight(), 20);
  EXPECT_EQ(cache.GetGumpTexture(2), tiled);
}

}  // namespace
