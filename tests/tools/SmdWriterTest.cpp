// The SMD writer against a text written out by hand, so that the writer and the reader cannot
// share one misreading of the format.

#include "datawriter/SmdWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(SmdWriter, WritesNodesFramesAndTrianglesAsLaidOutByHand) {
  datawriter::SmdModel model;
  model.nodes = {{0, "master_serpent", -1}, {1, "Serpent Head", 0}};
  model.frames = {{0, {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 24, 4}, {0, 0, 1.5f}}}}, {1, {{0, {0, 0, 0.5f}, {0.25f, 0, 0}}}}};
  model.triangles = {{"Scales.png", {{{0, {0, 0, 0}, {0, 0, 1}, {0, 0}}, {1, {40, 0, 0}, {0, 0, 1}, {1, 0}}, {1, {0, 40, 0}, {0, -1, 0}, {0, -1}}}}}};
  EXPECT_EQ(datawriter::WriteSmd(model),
            "version 1\n"
            "nodes\n"
            "0 \"master_serpent\" -1\n"
            "1 \"Serpent Head\" 0\n"
            "end\n"
            "skeleton\n"
            "time 0\n"
            "0 0 0 0 0 0 0\n"
            "1 0 24 4 0 0 1.5\n"
            "time 1\n"
            "0 0 0 0.5 0.25 0 0\n"
            "end\n"
            "triangles\n"
            "Scales.png\n"
            "0 0 0 0 0 0 1 0 0\n"
            "1 40 0 0 0 0 1 1 0\n"
            "1 0 40 0 0 -1 0 0 -1\n"
            "end\n");
  // Without frames or triangles their sections are left out.
  EXPECT_EQ(datawriter::WriteSmd({{{0, "root", -1}}, {}, {}}), "version 1\nnodes\n0 \"root\" -1\nend\n");
}

}  // namespace
