#pragma once

#include "csl/ZCsl.h"

// The natives through which scripts build and drive the GUI, each named as scripts call it.
// Their signatures are in the program's table of natives.

// Controls: their place, size, flags, alpha, fade, handlers, tags and page.
ZString control_close(ZCsl* csl);
ZString control_getparent(ZCsl* csl);
ZString control_setposition(ZCsl* csl);
ZString control_setsize(ZCsl* csl);
ZString control_setx(ZCsl* csl);
ZString control_sety(ZCsl* csl);
ZString control_setflags(ZCsl* csl);
ZString control_setflag(ZCsl* csl);
ZString control_setalpha(ZCsl* csl);
ZString control_getx(ZCsl* csl);
ZString control_gety(ZCsl* csl);
ZString control_getwidth(ZCsl* csl);
ZString control_getheight(ZCsl* csl);
ZString control_getflags(ZCsl* csl);
ZString control_getfocus(ZCsl* csl);
ZString control_getflag(ZCsl* csl);
ZString control_getalpha(ZCsl* csl);
ZString control_sethandler(ZCsl* csl);
ZString control_gethandler(ZCsl* csl);
ZString control_settag(ZCsl* csl);
ZString control_gettag(ZCsl* csl);
ZString control_fade(ZCsl* csl);
ZString control_setpage(ZCsl* csl);
ZString container_setcurrentpage(ZCsl* csl);
ZString container_getcurrentpage(ZCsl* csl);

// New controls, placed where the current script container says; each answers its id.
ZString gui_addgump(ZCsl* csl);
ZString gui_addborder(ZCsl* csl);
ZString gui_addart(ZCsl* csl);
ZString gui_addcontainer(ZCsl* csl);
ZString gui_addbutton(ZCsl* csl);
ZString gui_addtextbox(ZCsl* csl);
ZString gui_addlabel(ZCsl* csl);
ZString gui_addinput(ZCsl* csl);
ZString gui_additemcontainer(ZCsl* csl);
ZString gui_addpaperdoll(ZCsl* csl);
ZString gui_addhtmllabel(ZCsl* csl);

// The GUI as a whole: translation, the current script container, clearing, focus, iteration,
// container shapes, registered gumps and text measures.
ZString gui_translate(ZCsl* csl);
ZString gui_setcontainer(ZCsl* csl);
ZString gui_clear(ZCsl* csl);
ZString gui_setfocus(ZCsl* csl);
ZString gui_setdefaultfocus(ZCsl* csl);
ZString gui_rewind(ZCsl* csl);
ZString gui_findnext(ZCsl* csl);
ZString gui_setcontainershape(ZCsl* csl);
ZString gui_registergump(ZCsl* csl);
ZString gui_unregistergump(ZCsl* csl);
ZString gui_gumpexists(ZCsl* csl);
ZString gui_gettextwidth(ZCsl* csl);
ZString gui_gettextheight(ZCsl* csl);

// Form files and the names of their controls.
ZString control_getid(ZCsl* csl);
ZString gui_addform(ZCsl* csl);
ZString gui_loadform(ZCsl* csl);

// Labels.
ZString label_settext(ZCsl* csl);
ZString label_setfont(ZCsl* csl);
ZString label_sethue(ZCsl* csl);
ZString label_setalign(ZCsl* csl);
ZString label_gettext(ZCsl* csl);
ZString label_getfont(ZCsl* csl);
ZString label_gethue(ZCsl* csl);
ZString label_getalign(ZCsl* csl);
ZString label_getwidth(ZCsl* csl);
ZString label_getheight(ZCsl* csl);
ZString label_crop(ZCsl* csl);
ZString label_wrap(ZCsl* csl);

// Input fields.
ZString input_settext(ZCsl* csl);
ZString input_gettext(ZCsl* csl);
ZString input_getwidth(ZCsl* csl);
ZString input_getheight(ZCsl* csl);
ZString input_gethue(ZCsl* csl);
ZString input_getfont(ZCsl* csl);
ZString input_getpasswordchar(ZCsl* csl);
ZString input_setwidth(ZCsl* csl);
ZString input_sethue(ZCsl* csl);
ZString input_setfont(ZCsl* csl);
ZString input_setpasswordchar(ZCsl* csl);
ZString input_setignorecursorkeys(ZCsl* csl);

// Buttons.
ZString button_setgump(ZCsl* csl);
ZString button_getgump(ZCsl* csl);
ZString button_setdestinationpage(ZCsl* csl);
ZString button_getdestinationpage(ZCsl* csl);
ZString button_getradioindex(ZCsl* csl);
ZString button_setradioindex(ZCsl* csl);
ZString button_getchecked(ZCsl* csl);
ZString button_setchecked(ZCsl* csl);

// Borders, art, text boxes, scroll bars, paperdolls.
ZString border_setgump(ZCsl* csl);
ZString border_getgump(ZCsl* csl);
ZString art_setid(ZCsl* csl);
ZString art_getid(ZCsl* csl);
ZString textbox_addmessage(ZCsl* csl);
ZString scrollbar_getpos(ZCsl* csl);
ZString scrollbar_setpos(ZCsl* csl);
ZString paperdoll_refresh(ZCsl* csl);

// The TrueType fonts of the window.
ZString font_register(ZCsl* csl);
ZString font_unregister(ZCsl* csl);
