// Posing, deforming and drawing a character model file.

#include <GL/gl.h>

#include <algorithm>

#include "granny/GrannyFile.h"

namespace {

// An animation cycle is sampled at this many evenly spaced frames, whatever its length.
constexpr int32_t kFrames = 25;
constexpr float kSecondsPerFrameOfDuration = 0.04f;

// The frame of the cycle that the time falls in; a time that has reached the duration starts
// the cycle again. Held to the cycle's frames whatever the time, so that no more than their
// number is ever cached.
int32_t FrameOf(float duration, float& time) {
  if (duration <= time) time = 0;
  if (!(duration > 0)) return 0;
  float frame = time / duration * kFrames;
  if (!(frame > 0)) return 0;
  return frame >= kFrames - 1 ? kFrames - 1 : int32_t(frame);
}

}  // namespace

void cGrannyFile::Render(cGrannyFile* animation, float& time, float red, float green, float blue, float alpha, bool last) {
  if (!loaded_) return;
  int32_t frame = last ? kFrames - 1 : animation ? FrameOf(animation->GetDuration(), time) : 0;
  if (!animation) {
    std::unique_ptr<cDeformedArray> array = PoseAndDeform(nullptr, 0);
    if (array) Draw(*array, red, green, blue, alpha);
    return;
  }
  if (cDeformedArray* cached = animation->GetCachedFrame(frame)) {
    animation->hands_ = cached->hands;
    Draw(*cached, red, green, blue, alpha);
    return;
  }
  std::unique_ptr<cDeformedArray> array = PoseAndDeform(animation, animation->GetDuration() * float(frame) * kSecondsPerFrameOfDuration);
  if (!array) return;
  Draw(*array, red, green, blue, alpha);
  animation->SetCachedFrame(std::move(array), frame);
}

std::unique_ptr<cDeformedArray> cGrannyFile::PoseAndDeform(cGrannyFile* animation, float time) {
  if (!items_.bones.empty()) {
    cGrannyBone& first = *items_.bones.front();
    if (animation) {
      animation->Animate(&first, time);
    } else {
      BuildRestPose(first, specialBones_, hands_);
    }
  }
  if (items_.meshes.empty()) return nullptr;
  const cGrannyMesh& mesh = items_.meshes.front();
  std::unique_ptr<cDeformedArray> array = Deform(mesh);
  if (array && !perCorner_) array = ExpandToCorners(*array, mesh);
  if (array && animation) array->hands = animation->hands_;
  return array;
}

// Each vertex is the sum of where its bones' skin matrices take it, by their weights; a mesh
// without weights is drawn as it is. The loop is most of what posing a frame costs, so the
// points are transformed here, summed in locals, rather than through TransformPoint.
std::unique_ptr<cDeformedArray> cGrannyFile::Deform(const cGrannyMesh& mesh) const {
  if (mesh.weights.empty()) {
    if (mesh.vertices.empty()) return nullptr;
    auto array = std::make_unique<cDeformedArray>(mesh.vertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v) std::copy_n(mesh.vertices[v].begin(), 3, &array->vertices[v * 3]);
    return array;
  }
  std::vector<const float*> skins;
  skins.reserve(tieToBone_.size());
  for (uint32_t bone : tieToBone_) skins.push_back(items_.bones[bone]->skinMatrix.data());
  auto array = std::make_unique<cDeformedArray>(mesh.weights.size());
  for (size_t v = 0; v < mesh.weights.size(); ++v) {
    const cGrannyWeight& weight = mesh.weights[v];
    const GrannyVector& p = mesh.vertices[v];
    float sum[3] = {0, 0, 0};
    for (uint32_t i = 0; i < weight.count; ++i) {
      const float* m = skins[weight.boneTies[i]];
      float w = weight.weights[i];
      for (int axis = 0; axis < 3; ++axis) sum[axis] += w * (m[axis] * p[0] + m[4 + axis] * p[1] + m[8 + axis] * p[2] + m[12 + axis]);
    }
    float* out = &array->vertices[v * 3];
    out[0] = sum[0];
    out[1] = sum[1];
    out[2] = sum[2];
  }
  return array;
}

std::unique_ptr<cDeformedArray> cGrannyFile::ExpandToCorners(const cDeformedArray& vertices, const cGrannyMesh& mesh) const {
  auto corners = std::make_unique<cDeformedArray>(mesh.polygons.size() * 3);
  float* out = corners->vertices.data();
  for (const auto& polygon : mesh.polygons) {
    for (int c = 0; c < 3; ++c, out += 3) {
      const float* vertex = &vertices.vertices[size_t(polygon[c]) * 3];
      out[0] = vertex[0];
      out[1] = vertex[1];
      out[2] = vertex[2];
    }
  }
  return corners;
}

void cGrannyFile::Draw(const cDeformedArray& array, float red, float green, float blue, float alpha) {
  const cGrannyRenderArrays& arrays = renderArrays_;
  if (arrays.indices.empty()) return;
  bool alphaTestOff = alpha < 1;
  if (alphaTestOff) glDisable(GL_ALPHA_TEST);
  SetColour(red, green, blue, alpha);
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->GetName() : 0);
  glVertexPointer(3, GL_FLOAT, 0, array.vertices.data());
  glTexCoordPointer(2, GL_FLOAT, 0, arrays.textureCoordinates.data());
  glNormalPointer(GL_FLOAT, 0, arrays.normals.data());
  glColorPointer(4, GL_FLOAT, 0, arrays.colours.data());
  glDrawElements(GL_TRIANGLES, GLsizei(arrays.indices.size()), GL_UNSIGNED_INT, arrays.indices.data());
  if (alphaTestOff) glEnable(GL_ALPHA_TEST);
}

// The colour array carries the alpha too, so that a model drawn below alpha 1 is blended.
void cGrannyFile::SetColour(float red, float green, float blue, float alpha) {
  std::vector<float>& colours = renderArrays_.colours;
  const float colour[4] = {red, green, blue, alpha};
  if (colours.empty() || std::equal(colour, colour + 4, colours.begin())) return;
  for (size_t i = 0; i < colours.size(); i += 4) std::copy_n(colour, 4, &colours[i]);
}
