#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "granny/DeformedArray.h"
#include "granny/GrannyItemList.h"
#include "granny/GrannyPose.h"
#include "renderer/TextureRef.h"

class GrannyStream;

// What a file draws with, one entry per triangle corner.
struct cGrannyRenderArrays {
  std::vector<uint32_t> indices;          // 0, 1, 2, ...: three a triangle
  std::vector<float> normals;             // three floats a corner
  std::vector<float> textureCoordinates;  // two floats a corner
  std::vector<float> colours;             // red, green, blue and alpha a corner
};

// One character model or animation file: a skeleton with its rest pose, one skinned mesh, one
// texture and, in animation files, tracks that move the bones. Binary Granny files and SMD text
// files (chosen by the extension) load into the same lists. The file draws itself: it poses its
// skeleton at rest or through an animation, deforms the mesh by the bone weights and draws the
// triangles from client arrays. Every index the file's data holds is checked once, when it is
// loaded, so that posing and drawing follow them unchecked.
class cGrannyFile {
 public:
  cGrannyFile() = default;
  cGrannyFile(const cGrannyFile&) = delete;
  cGrannyFile& operator=(const cGrannyFile&) = delete;

  virtual ~cGrannyFile();
  // Draws the file posed by the animation at the time, or at rest without one. A time that has
  // reached the animation's duration is set to 0. Expects the vertex, normal, colour and
  // texture-coordinate client arrays enabled, and leaves their pointers set.
  virtual void Render(cGrannyFile* animation, float& time, float red, float green, float blue, float alpha, bool last);
  virtual float GetDuration();
  // Reads an SMD text file; false, without a message, when it cannot be opened, and false with
  // one when it is damaged.
  virtual bool LoadSMD(const std::string& path);
  virtual float GetMinTrackLength();
  // Poses the bone and its subtree; a plain file does nothing.
  virtual void Animate(cGrannyBone* bone, float& time);
  // A plain file caches no frames: it has none and lets an array go.
  virtual cDeformedArray* GetCachedFrame(int32_t frame);
  virtual void SetCachedFrame(std::unique_ptr<cDeformedArray> array, int32_t frame);
  virtual void BuildRenderArrays();

  // A path ending in ".smd" in any case is read as SMD text, any other as a Granny file;
  // IsLoaded tells whether it worked.
  void Load(const std::string& path);
  // The same from what is already in memory.
  void LoadGranny(GrannyStream& stream);
  void LoadSMDText(std::istream& text, const std::string& name);

  // Gives back the texture the file holds and takes the one of the name from the texture
  // loader, when there is one; true when a texture is held.
  bool SetTexture(const std::string& name);
  // The first bone whose name matches without regard to case; -1 when there is none or the
  // file is not loaded.
  int32_t GetBoneIndex(const std::string& name) const;
  // Poses the skeleton (through the animation at the time, or at rest) and deforms the first
  // mesh by it; one vertex a triangle corner. Null when the file has no vertices to deform.
  std::unique_ptr<cDeformedArray> PoseAndDeform(cGrannyFile* animation, float time);

  bool IsLoaded() const { return loaded_; }
  const cGrannyItemList& GetItems() const { return items_; }
  const cGrannySpecialBones& GetSpecialBones() const { return specialBones_; }
  const GrannyMatrix& GetLeftHandMatrix() const { return hands_.left; }
  const GrannyMatrix& GetRightHandMatrix() const { return hands_.right; }
  const std::string& GetTextureName() const { return textureName_; }
  Texture* GetTexture() const { return texture_.Get(); }
  const cGrannyRenderArrays& GetRenderArrays() const { return renderArrays_; }

 protected:
  cGrannyHands hands_;
  cGrannyItemList items_;
  TextureRef texture_;
  bool loaded_ = false;
  std::string textureName_;
  cGrannySpecialBones specialBones_;
  // By bone-tie index: the bone the tie stands for.
  std::vector<uint32_t> tieToBone_;
  cGrannyRenderArrays renderArrays_;
  // SMD meshes hold one vertex a triangle corner already.
  bool perCorner_ = false;

 private:
  bool ReadSMD(std::istream& text, const std::string& name);
  void FinishSMD(const std::string& name);
  void NameBones();
  void FindSpecialBones();
  bool CheckIndices(const std::string& name) const;
  void ReleaseTexture();
  std::unique_ptr<cDeformedArray> Deform(const cGrannyMesh& mesh) const;
  std::unique_ptr<cDeformedArray> ExpandToCorners(const cDeformedArray& vertices, const cGrannyMesh& mesh) const;
  void Draw(const cDeformedArray& array, float red, float green, float blue, float alpha);
  void SetColour(float red, float green, float blue, float alpha);
};
