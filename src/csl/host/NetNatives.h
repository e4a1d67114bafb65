#pragma once

#include "csl/ZCsl.h"

// The natives through which scripts speak the game protocol, each named as scripts call it.
// Every one looks for the network client first; without one it sends nothing. Their signatures
// are in the program's table of natives.

// The login road: shards and characters.
ZString net_getserverlist(ZCsl* csl);
ZString net_selectserver(ZCsl* csl);
ZString net_getcharlist(ZCsl* csl);
ZString net_selectchar(ZCsl* csl);
ZString net_createchar(ZCsl* csl);
ZString net_deletechar(ZCsl* csl);

// What the client remembers and the lists the server sent.
ZString net_getplayercharacter(ZCsl* csl);
ZString net_lastobject(ZCsl* csl);
ZString net_lasttarget(ZCsl* csl);
ZString net_lastskill(ZCsl* csl);
ZString net_lastspell(ZCsl* csl);
ZString net_getmenuitem(ZCsl* csl);
ZString net_getpopupentry(ZCsl* csl);
ZString net_getpopuptag(ZCsl* csl);
ZString net_getaostooltip(ZCsl* csl);

// The player's requests.
ZString net_sendspeech(ZCsl* csl);
ZString net_statusrequest(ZCsl* csl);
ZString net_dye(ZCsl* csl);
ZString net_rename(ZCsl* csl);
ZString net_doaction(ZCsl* csl);
ZString net_warmode(ZCsl* csl);
ZString net_selectmenu(ZCsl* csl);
ZString net_sendpopupchoice(ZCsl* csl);
ZString net_senddoubleclick(ZCsl* csl);
ZString net_castspell(ZCsl* csl);
ZString net_sendpickup(ZCsl* csl);
ZString net_sendtarget(ZCsl* csl);
ZString net_waitfortarget(ZCsl* csl);
ZString net_lastattack(ZCsl* csl);
ZString net_attackrequest(ZCsl* csl);
ZString net_openbackpack(ZCsl* csl);
ZString net_skilllock(ZCsl* csl);
ZString net_toggle_runmode(ZCsl* csl);

// Vendors and secure trade.
ZString net_updatebuylist(ZCsl* csl);
ZString net_buyitems(ZCsl* csl);
ZString net_updateselllist(ZCsl* csl);
ZString net_sellitems(ZCsl* csl);
ZString net_sendtradecheck(ZCsl* csl);
