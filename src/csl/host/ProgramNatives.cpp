/*
 * Builds the table that ties the signatures scripts call to the C++ functions behind them. The
 * parameter names in a signature are more than documentation, because natives fetch their
 * arguments by name: "charindex" in the net_deletechar row has to match the name which that
 * function passes to native::Int. Parameters in square brackets may be left out, so a native has
 * to check the argument count before it reads them. Those marked "var &" carry results back to the
 * script, as object_getposition does when it sets x, y and z.
 */
#include "csl/host/ProgramNatives.h"

#include "csl/host/GameNatives.h"
#include "csl/host/NetNatives.h"

// To add a native, declare its function in a header included here and give it a row whose
// parameter names are those the function reads. Parameter order matters wherever a function goes
// by the argument count: net_sendspeech reads its mode only when at least two arguments came, so
// mode has to stay second. The same holds for net_updatebuylist, which takes two arguments as mode
// and itemid, and three as those plus amount. A function that reads by name alone does not depend
// on the order: game_settimer reads func before time, though its row lists time first.
const std::vector<NativeEntry>& ProgramNatives() {
  // Each family of natives adds its rows here, in registration order.
  static const std::vector<NativeEntry> natives = {
      // The log.
      {"log(const text)", log},
      // The settings, the connection, the world side, light, quitting, music and sound.
      {"config_setvalue (const id, const value)", config_setvalue},
      {"config_getvalue (const id)", config_getvalue},
      {"quarn_connect()", quarn_connect},
      {"quarn_disconnect()", quarn_disconnect},
      {"quarn_deinit()", quarn_deinit},
      {"quarn_init()", quarn_init},
      {"quarn_setlightlevel(const level)", quarn_setlightlevel},
      {"quarn_quit()", quarn_quit},
      {"quarn_playmusic(const id, const format, [const volume])", quarn_playmusic},
      {"quarn_playsound(const id, const volume)", quarn_playsound},
      // The camera.
      {"camera_move (const dir, const amount)", camera_move},
      {"camera_zoom (const type, const amount)", camera_zoom},
      {"camera_firstperson (const selfview)", camera_firstperson},
      // The login road, the lists and the player's requests.
      {"net_getserverlist (const index,[ var & id ])", net_getserverlist},
      {"net_selectserver (const id)", net_selectserver},
      {"net_getcharlist (const index)", net_getcharlist},
      {"net_selectchar (const id)", net_selectchar},
      {"net_createchar (const name, const sex, const str_val, const dex_val, const int_val, const skill1, "
       "const skill1_val, const skill2, const skill2_val, const skill3, const skill3_val, const skin_color, "
       "const hair, const hair_color, const facial_hair, const facial_hair_color, const shirt_color, "
       "const pants_color, const starting_location, const slot)",
       net_createchar},
      {"net_deletechar (const charindex)", net_deletechar},
      {"net_sendspeech (const text, [ const mode ])", net_sendspeech},
      {"net_getplayercharacter ()", net_getplayercharacter},
      {"net_statusrequest (const id, [ const mode ])", net_statusrequest},
      {"net_dye(const id, const model, const color)", net_dye},
      {"net_rename (const id, const name)", net_rename},
      {"net_doaction(const type, [const mode])", net_doaction},
      {"net_warmode (const mode)", net_warmode},
      {"net_getmenuitem (const index, [ var & model ])", net_getmenuitem},
      {"net_selectmenu (const dialogid, const menuid, const index, const model)", net_selectmenu},
      {"net_getpopupentry (const id)", net_getpopupentry},
      {"net_getpopuptag (const id)", net_getpopuptag},
      {"net_sendpopupchoice (const id)", net_sendpopupchoice},
      {"net_senddoubleclick (const id)", net_senddoubleclick},
      {"net_castspell(const spellid)", net_castspell},
      {"net_updatebuylist (const mode, [const itemid, const amount])", net_updatebuylist},
      {"net_buyitems ()", net_buyitems},
      {"net_updateselllist (const mode, [const itemid, const amount])", net_updateselllist},
      {"net_sellitems (const id)", net_sellitems},
      {"net_sendtradecheck (const id, const check1, const check2)", net_sendtradecheck},
      {"net_sendpickup (const id, const model, const count)", net_sendpickup},
      {"net_getaostooltip (const id, const index)", net_getaostooltip},
      {"net_lastobject ()", net_lastobject},
      {"net_lasttarget ()", net_lasttarget},
      {"net_sendtarget (const id)", net_sendtarget},
      {"net_lastskill ()", net_lastskill},
      {"net_lastspell ()", net_lastspell},
      {"net_waitfortarget(const funcname)", net_waitfortarget},
      {"net_lastattack ()", net_lastattack},
      // The timer and the characters.
      {"game_settimer(const time, const func)", game_settimer},
      {"char_gethighlighthue (const id)", char_gethighlighthue},
      {"char_getstatus (const id, const property)", char_getstatus},
      // Fighting, the backpack and skill locks.
      {"net_attackrequest(const charid)", net_attackrequest},
      {"net_openbackpack()", net_openbackpack},
      {"net_skilllock(const skillid, const lock)", net_skilllock},
      // Skills.
      {"char_getskill(const id, const skillid, [var & name, var & unmodified, var & skillcap, "
       "var & skilllock, var & skill_button ])",
       char_getskill},
      // Running.
      {"net_toggle_runmode()", net_toggle_runmode},
      // Overhead texts.
      {"char_addtext (const id, const text, [ const timeout , const hue])", char_addtext},
      // World items.
      {"object_getcontentcount(const id)", object_getcontentcount},
      {"object_getcontententry(const id, const index)", object_getcontententry},
      {"object_gethue(const id)", object_gethue},
      {"object_getbody(const id)", object_getbody},
      {"object_getquantity(const id)", object_getquantity},
      {"object_getparent(const id)", object_getparent},
      {"object_getposition(const id, var & x, var & y, var & z)", object_getposition},
      // Bit operations and the camera's reset.
      {"utils_bit_and(const a, const b)", utils_bit_and},
      {"utils_bit_or(const a, const b)", utils_bit_or},
      {"utils_bit_rightshift(const a, const b)", utils_bit_rightshift},
      {"utils_bit_leftshift(const a, const b)", utils_bit_leftshift},
      {"camera_reset()", camera_reset},
  };
  // The table is a static local, filled on the first call and returned by reference from then on.
  // Every caller sees the same vector, which is const and does not change afterwards, so a
  // reference or a pointer to a row can be kept while the program runs.
  return natives;
}
