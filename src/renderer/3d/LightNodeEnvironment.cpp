#include "renderer/3d/LightNodeEnvironment.h"

#include <algorithm>

#include "loaders/StaticModels.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

using Node = cLightNodeContainer::Node;

// A key axis: truncate(value x scale + 512.5) when that lies in 0..limit - 1, else 0. Checked
// before it is truncated, so that a coordinate of any size or none converts defined.
uint32_t KeyAxis(float value, float scale, float limit) {
  const float scaled = value * scale + 512.5f;
  return scaled >= 0 && scaled < limit ? uint32_t(scaled) : 0;
}

bool Holds(const Node* node, const Node* other) {
  return std::find(node->links.begin(), node->links.end(), other) != node->links.end();
}

// Links two nodes both ways, or not at all when either has no free slot left: a link held on
// one side only would outlive the container of the other. A node is never linked with itself.
void Link(Node* a, Node* b) {
  if (!a || !b || a == b || Holds(a, b)) return;
  auto freeA = std::find(a->links.begin(), a->links.end(), nullptr);
  auto freeB = std::find(b->links.begin(), b->links.end(), nullptr);
  if (freeA == a->links.end() || freeB == b->links.end()) return;
  *freeA = b;
  *freeB = a;
}

int EdgeStep(float coordinate) { return coordinate < 0 ? -1 : (coordinate >= cMapblock3D::kCells ? 1 : 0); }

}  // namespace

cLightNodeContainer::~cLightNodeContainer() {
  for (Node& node : pool_) {
    for (Node* linked : node.links) {
      if (!linked) continue;
      for (Node*& back : linked->links) {
        if (back == &node) back = nullptr;
      }
    }
  }
}

uint32_t cLightNodeContainer::NodeKey(float x, float y, float z) {
  return KeyAxis(x, 20, 2048) << 21 | KeyAxis(y, 20, 2048) << 10 | KeyAxis(z, 4, 1024);
}

Node* cLightNodeContainer::GetNode(const Vector3* normal, float x, float y, float z) {
  Node*& node = nodes_[NodeKey(x, y, z)];
  if (!node) {
    node = &pool_.emplace_back();
    node->owner = this;
  }
  if (normal) node->normals.push_back(*normal);
  return node;
}

std::vector<Node*> cLightNodeContainer::AssignNodes(const cStaticModel& model, float x, float y, float z,
                                                    const cMapblockNeighbourhood& around) {
  std::vector<Node*> assigned;
  assigned.reserve(model.VertexRecords().size());
  for (const StaticModelVertex& vertex : model.VertexRecords()) {
    const Vector3 normal{vertex.nx, vertex.ny, vertex.nz};
    const float px = x + vertex.x, py = y + vertex.y, pz = z + 10 * vertex.z;
    Node* own = GetNode(&normal, px, py, pz);
    const int dx = EdgeStep(px), dy = EdgeStep(py);
    cLightNodeContainer* neighbour = (dx || dy) ? GetEnvironmentNode(around, dx, dy) : nullptr;
    if (neighbour) {
      neighbour->changed = true;
      Node* there = neighbour->GetNode(nullptr, px - 8.0f * dx, py - 8.0f * dy, pz);
      Link(own, there);
      // What either was linked with before is the same point too.
      const auto theirs = there->links;
      const auto ours = own->links;
      for (Node* linked : theirs) Link(linked, own);
      for (Node* linked : ours) Link(linked, there);
    }
    assigned.push_back(own);
  }
  return assigned;
}

void cLightNodeContainer::SmoothNormals() {
  for (Node& node : pool_) {
    Vector3 sum;
    for (const Vector3& normal : node.normals) sum = sum + normal;
    for (const Node* linked : node.links) {
      if (!linked) continue;
      for (const Vector3& normal : linked->normals) sum = sum + normal;
    }
    if (sum.x != 0 || sum.y != 0 || sum.z != 0) {
      node.normal = Normalise(sum);
    } else {
      node.normal = node.normals.empty() ? Vector3{} : node.normals.back();
    }
    for (Node* linked : node.links) {
      if (!linked) continue;
      linked->normal = node.normal;
      // The neighbour's statics were lit with the normal it had before.
      if (linked->owner != this) linked->owner->changed = true;
    }
  }
}

cLightNodeContainer* GetEnvironmentNode(const cMapblockNeighbourhood& around, int dx, int dy) {
  cMapblock3D* block = around[size_t((dy + 1) * 3 + dx + 1)];
  return block ? &block->LightNodes() : nullptr;
}
