// The natives that make the network client send the player's requests. Each answers "0" when
// the client took the request unless it says otherwise; without a client nothing is sent.

#include <cstdio>

#include "Game.h"
#include "csl/host/NativeArgs.h"
#include "csl/host/NetNatives.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"

namespace {

// The equipment layer whose item net_openbackpack double-clicks.
constexpr int kBackpackLayer = 21;

int32_t Int(ZCsl* csl, const char* name) { return native::Int(csl, name); }
// The same 32 bits taken as unsigned, so a serial above 0x7FFFFFFF survives the way through
// int32_t.
uint32_t Serial(ZCsl* csl, const char* name) { return uint32_t(native::Int(csl, name)); }
// An optional parameter, 0 when the script left it out.
int32_t Optional(ZCsl* csl, const char* name, int32_t position) {
  // Positions count from 1: for a mode in second place, one argument gives 0 and two make it read
  // the mode.
  return native::Count(csl) >= position ? native::Int(csl, name) : 0;
}

}  // namespace

ZString net_sendspeech(ZCsl* csl) {
  // The mode is cut to its low 8 bits.
  if (pClient) pClient->SendSpeech(native::Text(csl, "text"), uint8_t(Optional(csl, "mode", 2)));
  return native::Ok();
}

ZString net_statusrequest(ZCsl* csl) {
  if (pClient) pClient->RequestStatus(Serial(csl, "id"), Optional(csl, "mode", 2));
  return native::Ok();
}

ZString net_dye(ZCsl* csl) {
  if (pClient) pClient->SendDye(Serial(csl, "id"), uint16_t(Int(csl, "model")), uint16_t(Int(csl, "color")));
  return native::Ok();
}

// Only a character that the server allows to be renamed.
ZString net_rename(ZCsl* csl) {
  const uint32_t serial = Serial(csl, "id");
  const cCharacter* character = pCharacterList.Get(serial);
  // The answer is "0" even when the character is unknown or may not be renamed, so a script cannot
  // tell from it whether a rename was sent.
  if (pClient && character && character->status.renameAllowed) pClient->Rename(serial, native::Text(csl, "name"));
  return native::Ok();
}

ZString net_doaction(ZCsl* csl) {
  if (pClient) pClient->DoAction(Int(csl, "type"), Optional(csl, "mode", 2));
  return native::Ok();
}

ZString net_warmode(ZCsl* csl) {
  if (pClient) pClient->SetWarMode(Int(csl, "mode"));
  return native::Ok();
}

ZString net_selectmenu(ZCsl* csl) {
  if (pClient) {
    // The dialog id keeps all 32 bits, while the other three values are cut to 16.
    pClient->SelectMenu(Serial(csl, "dialogid"), uint16_t(Int(csl, "menuid")), uint16_t(Int(csl, "index")),
                        uint16_t(Int(csl, "model")));
  }
  return native::Ok();
}

ZString net_sendpopupchoice(ZCsl* csl) {
  // Read before the client test because the tag is also the answer, with or without a client. The
  // answer is not cut as the sent value is: 65537 goes out as 1 but is answered as 65537.
  const int32_t tag = Int(csl, "id");
  if (pClient) pClient->SendPopupChoice(uint16_t(tag));
  return native::Signed(tag);
}

ZString net_senddoubleclick(ZCsl* csl) {
  // An empty text, not "0", tells the script that there was no client.
  if (!pClient) return native::None();
  pClient->DoubleClick(Serial(csl, "id"));
  return native::Ok();
}

ZString net_castspell(ZCsl* csl) {
  const int32_t spell = Int(csl, "spellid");
  // Spell 0 is never sent and answers an empty text, whether or not there is a client.
  if (spell == 0) return native::None();
  if (pClient) pClient->CastSpell(spell);
  return native::Ok();
}

// An item taken from a gump: the game drags it, previewed at the last picked cell.
ZString net_sendpickup(ZCsl* csl) {
  const uint32_t serial = Serial(csl, "id");
  const uint16_t art = uint16_t(Int(csl, "model"));
  // The drag state is set with or without a client; only the pickup request below depends on one.
  // The preview is skipped when the game has no renderer.
  pGame.SetDragged(serial, art);
  if (Renderer* renderer = pGame.GetRenderer()) {
    renderer->SetPreview(art, pGame.GetPickedX(), pGame.GetPickedY(), pGame.GetPickedZ());
  }
  if (pClient) pClient->PickUp(serial, uint16_t(Int(csl, "count")));
  pGUIHandler.SetDragging(true);
  return native::None();
}

ZString net_sendtarget(ZCsl* csl) {
  // The pending target request goes out with the chosen object before the target mode is set to 0.
  // The mode is set to 0 without a client too.
  if (pClient) pClient->TargetObject(pGame.GetTargetRequest(), Serial(csl, "id"));
  pGame.SetTargetMode(0);
  return native::Ok();
}

ZString net_waitfortarget(ZCsl* csl) {
  if (pClient) {
    const std::string function = native::Text(csl, "funcname");
    printf("fname: %s\n", function.c_str());
    pClient->SetTargetFunction(function);
  }
  return native::Ok();
}

ZString net_lastattack(ZCsl*) {
  // Takes no serial from the script: the client's own lastAttack is attacked again.
  if (pClient) pClient->Attack(pClient->lastAttack);
  return native::Ok();
}

ZString net_attackrequest(ZCsl* csl) {
  if (pClient) pClient->Attack(Serial(csl, "charid"));
  return native::Ok();
}

ZString net_openbackpack(ZCsl*) {
  if (!pClient) return native::Ok();
  // The player may not be in the character list yet, or may wear nothing on that layer; either way
  // nothing is sent and the answer stays "0".
  cCharacter* player = pCharacterList.Get(pClient->GetPlayerSerial());
  if (const cEquipEntry* backpack = player ? player->GetEquip(kBackpackLayer) : nullptr) {
    pClient->DoubleClick(backpack->serial);
  }
  return native::Ok();
}

ZString net_skilllock(ZCsl* csl) {
  if (pClient) pClient->SetSkillLock(uint16_t(Int(csl, "skillid")), Int(csl, "lock"));
  return native::Ok();
}

ZString net_toggle_runmode(ZCsl*) {
  // ToggleRunMode is not a member of the client, whose presence is only the condition for calling
  // it.
  if (pClient) ToggleRunMode();
  return native::Ok();
}
