#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"
#include "renderer/CharacterList.h"

using native::GetWidget;
using native::Int;
using native::SetWidget;

// The border's pieces are built again at its next draw.
ZString border_setgump(ZCsl* csl) {
  return SetWidget<GUI::Border>(csl, [csl](GUI::Border& border) { border.SetGump(uint16_t(Int(csl, "gump"))); });
}

ZString border_getgump(ZCsl* csl) {
  return GetWidget<GUI::Border>(csl, [](GUI::Border& border) { return native::Unsigned(border.GetGump()); });
}

ZString art_setid(ZCsl* csl) {
  return SetWidget<GUI::ImageArt>(csl, [csl](GUI::ImageArt& art) { art.art = Int(csl, "artid"); });
}

ZString art_getid(ZCsl* csl) {
  return GetWidget<GUI::ImageArt>(csl, [](GUI::ImageArt& art) { return native::Signed(art.art); });
}

// Answers an empty text whatever happened.
ZString textbox_addmessage(ZCsl* csl) {
  SetWidget<GUI::Textbox>(csl, [csl](GUI::Textbox& box) {
    const uint32_t hue = native::Count(csl) == 4 ? uint32_t(Int(csl, "hue")) : 0;
    box.AddMessage(native::Text(csl, "message").c_str(), uint32_t(Int(csl, "timeout")), hue);
  });
  return native::None();
}

// "0" for no control and for a control that is no scroll bar.
ZString scrollbar_getpos(ZCsl* csl) {
  GUI::Scrollbar* bar = native::As<GUI::Scrollbar>(native::ControlArg(csl));
  return native::Signed(bar ? bar->GetPosition() : 0);
}

// A position that changes is reported to the bar's script function at the next pump. Answers an
// empty text whatever happened.
ZString scrollbar_setpos(ZCsl* csl) {
  SetWidget<GUI::Scrollbar>(csl, [csl](GUI::Scrollbar& bar) { bar.SetPosition(Int(csl, "pos"), true); });
  return native::None();
}

ZString paperdoll_refresh(ZCsl* csl) {
  GUI::Control* control = native::ControlArg(csl);
  cCharacter* character = pCharacterList.Get(uint32_t(Int(csl, "charid")));
  if (!control || !character) return native::Failed();
  if (GUI::Paperdoll* paperdoll = native::As<GUI::Paperdoll>(control)) paperdoll->Compose(*character);
  return native::Ok();
}
