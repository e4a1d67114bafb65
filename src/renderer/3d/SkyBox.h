#pragma once

#include <array>
#include <memory>
#include <string>

class Texture;

// The five images around the eye (there is no bottom face), drawn before anything else of the
// world with the camera's rotation only, so that they never come nearer.
class SkyBox {
 public:
  enum Face { East, Top, West, North, South, kFaces };
  static constexpr char kDefaultName[] = "./textures/skybox/skybox";

  SkyBox();
  ~SkyBox();
  SkyBox(const SkyBox&) = delete;
  SkyBox& operator=(const SkyBox&) = delete;

  // Loads "<name>_east.jpg", "_top.jpg", "_west.jpg", "_north.jpg" and "_south.jpg" in place of
  // the faces there were; a face whose image does not load is logged and left out.
  void Load(const std::string& name);
  void Free();
  // Each face that has an image, as one textured quad in the current modelview.
  void Draw() const;

  bool HasFace(Face face) const { return faces_[face] != nullptr; }

 private:
  std::array<std::unique_ptr<Texture>, kFaces> faces_;
};
