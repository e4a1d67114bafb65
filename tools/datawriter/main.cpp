// quarn-datawriter: writes the game's data files, for tests and the demo world.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datawriter/ArtWriter.h"
#include "datawriter/DemoGumpSheet.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/TexmapWriter.h"
#include "datawriter/TextureWriter.h"
#include "datawriter/VerdataWriter.h"

namespace {

// A row of the command table: main matches the name and calls run, Usage prints the name and
// arguments. The result of run becomes the exit code, with 2 kept for wrong arguments.
struct Command {
  const char* name;
  const char* arguments;
  int (*run)(const std::vector<std::string>& args);
};

// Both the lookup and the usage text walk this table, so a new command needs no change elsewhere
// in this file.
const Command kCommands[] = {
    {"art", "OUTDIR ID:IMAGE...   art.mul, artidx.mul (ids below 0x4000: 44 x 44 land tiles)",
     datawriter::RunArtCommand},
    {"texmaps", "OUTDIR ID:IMAGE...   texmaps.mul, texidx.mul (64 x 64 or 128 x 128)",
     datawriter::RunTexmapsCommand},
    {"gumps", "OUTDIR ID:IMAGE...   gumpart.mul, gumpidx.mul", datawriter::RunGumpsCommand},
    {"textures", "OUTDIR   the program's own images: textures/water1.png, textures/char_shadow.png, "
     "the particle textures, textures/skybox/skybox_*.jpg",
     datawriter::RunTexturesCommand},
    {"verdata", "OUTDIR FILE:ID:IMAGE...   verdata.mul (FILE 4 art, 12 gumps)", datawriter::RunVerdataCommand},
    {"demo", "OUTDIR   the demo world: map 0 and every file the client reads, xml/Maps.xml and "
     "xml/particles.xml included",
     datawriter::RunDemoCommand},
    {"gumpsheet", "OUTDIR   the demo's gumps as OUTDIR/gump_ID.png, all of them on OUTDIR/contact.png",
     datawriter::RunGumpSheetCommand},
};

// Returns the exit code for wrong usage, for main to pass on.
int Usage() {
  fprintf(stderr, "usage: quarn-datawriter COMMAND ARGS...\n");
  for (const Command& command : kCommands) fprintf(stderr, "  %s %s\n", command.name, command.arguments);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& command : kCommands) {
    if (strcmp(argv[1], command.name) != 0) continue;
    // Leaves out the program and command names, so the output folder is args[0] for the command.
    // With nothing after the command name the list is empty.
    int result = command.run(std::vector<std::string>(argv + 2, argv + argc));
    return result == 2 ? Usage() : result;
  }
  return Usage();
}
