#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "renderer/3d/Vector3.h"

class cMapblock3D;
class cStaticModel;

// The nine blocks from (x-1, y-1) to (x+1, y+1) around a block being generated, row by row
// (dy outer, dx inner, the block itself in the middle); null where a neighbour would lie
// outside the map (negative coordinates). Models placed near an edge reach into these: the
// light nodes link across the edge and the occupancy rasters mark the neighbour too.
using cMapblockNeighbourhood = std::array<cMapblock3D*, 9>;

// The points where the vertices of a block's tile-lit models meet, each with one normal smoothed
// over every model that touches it there, so that wall, floor and roof pieces side by side are
// lit without seams. Points on a block edge are linked with the same point in the neighbour's
// container, so that the seams between blocks vanish too.
class cLightNodeContainer {
 public:
  static constexpr int kLinks = 3;

  struct Node {
    Vector3 normal;                      // the smoothed normal
    std::vector<Vector3> normals;        // of the vertices that met here, newest last
    std::array<Node*, kLinks> links{};   // the same point in neighbouring containers
    cLightNodeContainer* owner = nullptr;
  };

  cLightNodeContainer() = default;
  // Unlinks every node from the neighbours' nodes it is linked with.
  ~cLightNodeContainer();
  cLightNodeContainer(const cLightNodeContainer&) = delete;
  cLightNodeContainer& operator=(const cLightNodeContainer&) = delete;

  // Buckets a twentieth of a cell wide in x and y and a quarter of a z unit high; a point
  // outside the key range falls on 0 in that axis.
  static uint32_t NodeKey(float x, float y, float z);

  // The node of the point (x, y inside the block, z in game units), made when missing; a
  // normal given joins the node's list.
  Node* GetNode(const Vector3* normal, float x, float y, float z);
  // The node of every vertex of the model placed at (x, y, z) of this container's block; a
  // vertex past an edge is linked with the neighbour's node of that point, which marks the
  // neighbour changed. `around` holds this block in its middle.
  std::vector<Node*> AssignNodes(const cStaticModel& model, float x, float y, float z,
                                 const cMapblockNeighbourhood& around);
  // Gives every node the normalised sum of its own normals and those of its linked nodes, and
  // the linked nodes the same; containers that receive a normal are marked changed.
  void SmoothNormals();

  // Set when a neighbour linked nodes into this container or gave its linked nodes a new
  // normal: the statics of the block are to be lit again.
  bool changed = false;

  const std::deque<Node>& Nodes() const { return pool_; }

 private:
  std::map<uint32_t, Node*> nodes_;
  std::deque<Node> pool_;  // in creation order; a node never moves
};

// The light nodes of the block (dx, dy) of the neighbourhood, dx and dy in -1..1; null where the
// neighbourhood holds no block (beyond the map's edges).
cLightNodeContainer* GetEnvironmentNode(const cMapblockNeighbourhood& around, int dx, int dy);
