// Light nodes: the buckets where vertices meet, the links across block edges and the normals
// smoothed over them.

#include "renderer/3d/LightNodeEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

using namespace lightfixture;
using Node = cLightNodeContainer::Node;

bool Linked(const Node* node, const Node* other) {
  return std::find(node->links.begin(), node->links.end(), other) != node->links.end();
}
int LinkCount(const Node* node) {
  return int(std::count_if(node->links.begin(), node->links.end(), [](const Node* link) { return link; }));
}

// The neighbourhood of `middle` with only the given block beside it at (dx, dy).
cMapblockNeighbourhood Around(cMapblock3D* middle, cMapblock3D* beside, int dx, int dy) {
  cMapblockNeighbourhood around{};
  around[4] = middle;
  around[size_t((dy + 1) * 3 + dx + 1)] = beside;
  return around;
}

TEST(LightNodeKey, BucketsATwentiethOfACellAndAQuarterOfAUnit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(cLightNodeContainer::NodeKey(1.50f, 2, 3) >> 21, 542u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(1.50f, 2, 3), cLightNodeContainer::NodeKey(1.52f, 2, 3));
  EXPECT_EQ(cLightNodeContainer::NodeKey(1.53f, 2, 3) >> 21, 543u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(2, 1.5f, 0) >> 10 & 0x7FF, 542u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(2, 2, 10) & 0x3FF, 552u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(2, 2, 10.1f), cLightNodeContainer::NodeKey(2, 2, 10));
  // Outside the key range, or no number at all: that axis is 0.
  EXPECT_EQ(cLightNodeContainer::NodeKey(80, 1e30f, -200), 0u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(nan, nan, nan), 0u);
  EXPECT_EQ(cLightNodeContainer::NodeKey(-25.6f, 0, 127.8f) >> 21, 0u);
}

class LightNodes : public ::testing::Test {
 protected:
  cStaticModel& PointModel(const datawriter::Point3& normal) { return shapes_.Add(next_++, Point({0, 0, 0}, normal)); }

  ModelShapes shapes_;
  int next_ = 0x300;
};

TEST_F(LightNodes, AVertexOnTheEastEdgeLinksWithTheNeighboursPointAndMarksIt) {
  cMapblock3D own(10, 10), east(11, 10);
  cStaticModel& wall = *shapes_.Model(kWall);
  // The wall piece in the last column: its east side stands on x = 8.
  const std::vector<Node*> nodes = own.LightNodes().AssignNodes(wall, 7, 2, 0, Around(&own, &east, 1, 0));
  ASSERT_EQ(nodes.size(), wall.VertexRecords().size());
  EXPECT_TRUE(east.LightNodes().changed);
  EXPECT_FALSE(own.LightNodes().changed);
  Node* corner = own.LightNodes().GetNode(nullptr, 8, 2, 0);
  Node* there = east.LightNodes().GetNode(nullptr, 0, 2, 0);
  EXPECT_TRUE(Linked(corner, there));
  EXPECT_TRUE(Linked(there, corner));
  EXPECT_TRUE(there->normals.empty());  // the neighbour's node holds no normal of this wall
  EXPECT_FALSE(Linked(corner, corner));
  // The west side stands inside the block: linked with nothing.
  EXPECT_EQ(LinkCount(own.LightNodes().GetNode(nullptr, 7, 2, 0)), 0);
}

TEST_F(LightNodes, AVertexPastAnEdgeWithoutANeighbourLinksNothing) {
  cMapblock3D own(0, 0);
  cStaticModel& reacher = *shapes_.Model(kReacher);
  cMapblockNeighbourhood around{};
  around[4] = &own;  // west and north of the map's first block there is nothing
  const std::vector<Node*> nodes = own.LightNodes().AssignNodes(reacher, 0, 0, 0, around);
  EXPECT_EQ(nodes.size(), reacher.VertexRecords().size());
  for (const Node* node : nodes) EXPECT_EQ(LinkCount(node), 0);
}

TEST_F(LightNodes, APointSharedByFourNeighboursKeepsThreeLinksAndLinksThemWithEachOther) {
  cMapblock3D middle(10, 10), west(9, 10), north(10, 9), northWest(9, 9), southWest(9, 11);
  cStaticModel& point = PointModel({0, 0, 1});
  // Each of them has a vertex at the middle block's (0, 0).
  Node* fromWest = west.LightNodes().AssignNodes(point, 8, 0, 0, Around(&west, &middle, 1, 0))[0];
  Node* fromNorth = north.LightNodes().AssignNodes(point, 0, 8, 0, Around(&north, &middle, 0, 1))[0];
  Node* fromNorthWest = northWest.LightNodes().AssignNodes(point, 8, 8, 0, Around(&northWest, &middle, 1, 1))[0];
  Node* fromSouthWest = southWest.LightNodes().AssignNodes(point, 8, -8, 0, Around(&southWest, &middle, 1, -1))[0];
  Node* shared = middle.LightNodes().GetNode(nullptr, 0, 0, 0);
  EXPECT_TRUE(Linked(shared, fromWest) && Linked(shared, fromNorth) && Linked(shared, fromNorthWest));
  EXPECT_FALSE(Linked(shared, fromSouthWest));  // the fourth is dropped, on both sides
  EXPECT_FALSE(Linked(fromSouthWest, shared));
  // What was linked with the shared point is linked with each newcomer too.
  EXPECT_TRUE(Linked(fromWest, fromNorth) && Linked(fromNorth, fromWest));
  EXPECT_TRUE(Linked(fromNorthWest, fromWest) && Linked(fromNorthWest, fromNorth));
}

TEST_F(LightNodes, SmoothingAveragesTheLinkedNormalsAndMarksTheNeighbourThatGetsThem) {
  cMapblock3D own(10, 10), east(11, 10);
  // A wall's east face at the edge, and the neighbour's floor meeting it there later.
  own.LightNodes().AssignNodes(PointModel({1, 0, 0}), 8, 3, 0, Around(&own, &east, 1, 0));
  own.LightNodes().SmoothNormals();
  Node* edge = own.LightNodes().GetNode(nullptr, 8, 3, 0);
  EXPECT_FLOAT_EQ(edge->normal.x, 1);
  east.LightNodes().AssignNodes(PointModel({0, 0, 1}), 0, 3, 0, Around(&east, &own, -1, 0));
  own.LightNodes().changed = false;
  east.LightNodes().SmoothNormals();
  Node* there = east.LightNodes().GetNode(nullptr, 0, 3, 0);
  const float half = std::sqrt(0.5f);
  for (const Node* node : {edge, there}) {
    EXPECT_FLOAT_EQ(node->normal.x, half);
    EXPECT_FLOAT_EQ(node->normal.y, 0);
    EXPECT_FLOAT_EQ(node->normal.z, half);
  }
  EXPECT_TRUE(own.LightNodes().changed);  // its statics were lit with the wall's normal alone
}

TEST_F(LightNodes, AContainerThatGoesLeavesNoLinkBehindInItsNeighbours) {
  cMapblock3D east(11, 10);
  Node* there = nullptr;
  {
    cMapblock3D own(10, 10);
    own.LightNodes().AssignNodes(*shapes_.Model(kWall), 7, 2, 0, Around(&own, &east, 1, 0));
    there = east.LightNodes().GetNode(nullptr, 0, 2, 0);
    ASSERT_EQ(LinkCount(there), 1);
  }
  EXPECT_EQ(LinkCount(there), 0);
  east.LightNodes().SmoothNormals();  // reads no node of the block that went
}

}  // namespace
