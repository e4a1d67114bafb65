#pragma once

#include "csl/ZCsl.h"

// The natives through which scripts reach the program itself, the camera, the settings, the
// characters and items of the world, a few bit operations, the one timer and the log, each
// named as scripts call it. Their signatures are in the program's table of natives.

// The program: log, connection, world side, light level, quitting, music and sound, timer.
ZString log(ZCsl* csl);
ZString quarn_connect(ZCsl* csl);
ZString quarn_disconnect(ZCsl* csl);
ZString quarn_deinit(ZCsl* csl);
ZString quarn_init(ZCsl* csl);
ZString quarn_setlightlevel(ZCsl* csl);
ZString quarn_quit(ZCsl* csl);
ZString quarn_playmusic(ZCsl* csl);
ZString quarn_playsound(ZCsl* csl);
ZString game_settimer(ZCsl* csl);

// The settings by number.
ZString config_setvalue(ZCsl* csl);
ZString config_getvalue(ZCsl* csl);

// The camera.
ZString camera_move(ZCsl* csl);
ZString camera_zoom(ZCsl* csl);
ZString camera_firstperson(ZCsl* csl);
ZString camera_reset(ZCsl* csl);

// Characters by serial.
ZString char_gethighlighthue(ZCsl* csl);
ZString char_getstatus(ZCsl* csl);
ZString char_getskill(ZCsl* csl);
ZString char_addtext(ZCsl* csl);

// World items by serial.
ZString object_getcontentcount(ZCsl* csl);
ZString object_getcontententry(ZCsl* csl);
ZString object_gethue(ZCsl* csl);
ZString object_getbody(ZCsl* csl);
ZString object_getquantity(ZCsl* csl);
ZString object_getparent(ZCsl* csl);
ZString object_getposition(ZCsl* csl);

// Bit operations on signed 32-bit numbers.
ZString utils_bit_and(ZCsl* csl);
ZString utils_bit_or(ZCsl* csl);
ZString utils_bit_rightshift(ZCsl* csl);
ZString utils_bit_leftshift(ZCsl* csl);
