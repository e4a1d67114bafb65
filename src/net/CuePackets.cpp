// The server's cues: sound effects, music, 3D effects and the map dialog that the client does
// not show.

#include <cstdio>

#include "ByteReader.h"
#include "Config.h"
#include "net/Client.h"
#include "net/PacketHandlers.h"
#include "renderer/CharacterList.h"
#include "renderer/particles/ParticleHandler.h"
#include "sound/SoundMix.h"

namespace {

enum EffectType { kMovingEffect = 0, kFixedEffect = 2, kMobileEffect = 3 };

}  // namespace

// 0x54 sound effect at a cell.
void HandleSound(cClient&, ByteReader& packet) {
  packet.Skip(2);
  const int32_t id = packet.U16BE();
  packet.Skip(2);
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  if (packet.Failed()) return;
  if (pSoundMix) pSoundMix->PlaySound(id, x, y);
}

// 0x6D music by its id in the music list.
void HandleMusic(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const int32_t id = packet.U16BE();
  if (packet.Failed()) return;
  if (MUSIC && pSoundMix) pSoundMix->PlayMusic(id, MP3, MUSICVOLUME);
}

// 0xC7 3D effect: moving from a source to a target, at a place, or on a mobile.
void HandleEffect(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const int type = packet.U8();
  const uint32_t source = packet.U32BE();
  packet.Seek(12);
  const float sourceX = packet.U16BE(), sourceY = packet.U16BE();
  const int sourceZ = packet.S8();
  const float targetX = packet.U16BE(), targetY = packet.U16BE();
  const int targetZ = packet.S8();
  packet.Seek(36);
  const int effect = packet.U16BE();
  if (packet.Failed()) return;
  printf("Particle: type=%d, ID=%d\n", type, effect);
  switch (type) {
    case kMovingEffect:
      printf("Moving FX: \n");
      pParticleHandler.AddMovingEffect(effect, sourceX, sourceY, float(sourceZ) * 0.1f, targetX, targetY,
                                       float(targetZ) * 0.1f);
      break;
    case kFixedEffect:
      printf("Stationary particle\nZ: %d\n", sourceZ);
      pParticleHandler.AddEffectById(effect, sourceX, sourceY, float(sourceZ) * 0.1f);
      break;
    case kMobileEffect: {
      printf("On player particle\n");
      if (cCharacter* character = pCharacterList.Get(source)) {
        printf("Z: %d\n", static_cast<int>(character->z + 0.5f));
        // Started at the character's cell and height unscaled; its game step puts it at its drawn
        // height before the effect first bursts.
        auto rounded = [](float value) { return float(static_cast<int>(value + 0.5f)); };
        character->SetEffect(pParticleHandler.AddEffectById(effect, rounded(character->x), rounded(character->y),
                                                            rounded(character->z)));
      }
      break;
    }
    default:
      break;
  }
}

// 0x90 map dialog: reported, not shown.
void HandleMapDialog(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const int32_t key = packet.S32BE();
  int values[7];
  for (int& value : values) value = packet.U16BE();
  if (packet.Failed()) return;
  printf("Currently not supported - [MapDialog (Key: %d, GumpID: %d, Upper Left(%d, %d), Lower Right(%d, %d), "
         "Gumpwidth(%d, %d))]\n",
         key, values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
}
