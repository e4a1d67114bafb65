#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "renderer/Renderer.h"
#include "renderer/3d/SkyBox.h"
#include "renderer/3d/Vector3.h"

class Texture;
class cMapblock3D;

// Draws the world in 3D around the camera's block: fog and the sky box, the terrain and statics
// of the map blocks within the view distance and the world items batched in the scene vertex
// buffer, then the water, the characters, the particle effects, whatever roof fades made
// translucent, and finally the GUI. Everything is drawn relative to the camera's block, so a block dx, dy blocks away lies at
// (8 dx, 8 dy) and the floats stay small. The camera follows the player's character. Roofs above
// the camera's focus fade out while the focus is under them and fade back in when it leaves.
class Renderer3D : public Renderer {
 public:
  static constexpr char kWaterImage[] = "./textures/water1.png";
  static constexpr char kShadowImage[] = "./textures/char_shadow.png";
  static constexpr uint8_t kWaterAlpha = 200;
  // Art ids of the cursors, in the order of the GUI root's cursor slots 0 to 3.
  static constexpr int kCursorArt[4] = {24666, 24667, 24689, 24694};
  // The roof z that makes the next frame look for the roof again.
  static constexpr int kRoofRetry = 1001;

  Renderer3D();
  ~Renderer3D() override;

  // Loads the water, the characters' shadow, the sky box of map 0 and the cursors, and sets up
  // the scene vertex buffer.
  int Init() override;
  int DeInit() override;
  // DrawFrame, then the frame counter and the buffer swap when the window is ready.
  int RenderScene() override;
  void PickObject(int mouseX, int mouseY, cDynamicObject** item, cCharacter** character) override;
  bool PickPosition(int mouseX, int mouseY, int zLimit, int& x, int& y, int& z) override;
  // Shows the sky box of the map; throws "unknown map!" for a map without a description.
  void SetMap(int mapId) override;
  int GetViewDistance() const override { return viewDistance_; }
  void SetPreview(uint16_t artId, int x, int y, int z) override;

  // The frame in the back buffer, where a test can read it before it is shown.
  void DrawFrame();

  const SkyBox& GetSkyBox() const { return skyBox_; }
  int GetRoofZ() const { return roofZ_; }
  size_t RunningFaders() const { return faders_.size(); }

 private:
  void SetFog() const;
  void LoadCursors() const;
  void AdvanceFaders(uint32_t now);
  void StepSun(uint32_t now) const;
  void UpdateRoof(uint32_t now);
  int FindRoof() const;
  // Attaches a new fade to the statics of the cached blocks in view and to the items that it
  // selects; kept only when it took hold of one.
  void StartFade(uint32_t now, float from, float to, bool below, int z);
  // Calls `visit` with every block of the view range, made when needed, and its place.
  void ForEachBlockInView(const std::function<void(cMapblock3D& block, int dx, int dy)>& visit) const;
  // The water of the blocks that the frame drew.
  void DrawWater(bool update, uint32_t now);
  // The player's character; null without a network client or before the server named it.
  static cCharacter* PlayerCharacter();
  // Whether a cell lies within the columns and rows of the blocks in view, edges included.
  bool InViewRange(int64_t x, int64_t y) const;
  // The camera's focus moves with the player's character and, with PERSPECTIVE 1, looks where
  // it faces unless the mouse is turning the camera.
  void FollowPlayer() const;
  void DrawItems() const;
  // The item's sun term when the sun moved since, then its colours into its model.
  static void LightItem(cDynamicObject& item);
  void DrawPreview() const;
  void DrawCharacters(uint32_t now);
  // The shadow, then the models under the character's model matrix.
  void DrawCharacter(cCharacter& character, uint32_t now) const;
  void DrawShadow() const;
  // The nearest item in the world under the ray that shows its model unfaded.
  cDynamicObject* PickItem(const Vector3& origin, const Vector3& direction, float& distance) const;

  int viewDistance_;
  SkyBox skyBox_;
  std::unique_ptr<Texture> water_;
  std::unique_ptr<Texture> shadow_;
  uint16_t previewArt_ = 0;
  int previewX_ = 0, previewY_ = 0, previewZ_ = 0;
  // The z at and above which statics are hidden; 0 until the first frame looks.
  int roofZ_ = 0;
  // The blocks of this frame's view and their places, found once for the terrain and the water.
  struct BlockInView {
    cMapblock3D* block;
    int dx, dy;
  };
  std::vector<BlockInView> inView_;
};

// Moves a running fade on to `now`: linear from its start alpha to its end alpha over its
// duration, then stopped and done. A fade of no duration is done at once.
void AdvanceFader(cFader& fader, uint32_t now);
