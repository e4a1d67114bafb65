#pragma once

#include <cstdint>

class cCharacter;

// How the model information tunes a body: its scales and alpha (0..1), a hue that replaces
// the character's (0: none) and the body drawn when it has no model (0: none). A body the
// information does not list gets the scale factor on all three axes.
struct CharacterModelLook {
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  float alpha = 1;
  int defaultHue = 0;
  int altBody = 0;
};

CharacterModelLook LookOfBody(int body);

// Draws the character's body, its equipment and its mount from the character-model registry
// at the current modelview, the character's model matrix, playing the action at the time
// (which the models may set to 0 at the end of a cycle). With AOS the bodies 400 and 401 are
// assembled from parts, leaving out those that the stitch definitions of the equipment cover.
// Nothing is drawn without a registry. Expects the client arrays of the models enabled.
void DrawCharacterModels(const cCharacter& character, const CharacterModelLook& look, int action, float& time);
