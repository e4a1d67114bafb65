/*
 * Turns the parsed commands of a server dialog into GUI controls, and answers clicks on its
 * buttons. BuildGumpDialog feeds the commands in order to one GumpBuilder, whose table sends each
 * known word to a method; those that make a control pass it to Add, which charges its pixels, sets
 * its page and hands it to the dialog. Order matters, since the current page and the pixels spent
 * carry over from one command to the next. The click callback later reads back what the builder
 * stored in the button and the dialog.
 */
#include "net/GumpBuilder.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Config.h"
#include "Logger.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/HtmlText.h"
#include "gui/Image.h"
#include "gui/ImageArt.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "gui/MultiLabel.h"
#include "loaders/ClilocLoader.h"
#include "loaders/GumpLoader.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

// The width and height a dialog starts with; Add can only enlarge them.
constexpr int32_t kDialogSize = 100;
constexpr uint8_t kTextFont = 3;
constexpr uint8_t kCheckerAlpha = 120;
// HTML texts start in black, as the servers' light dialog backgrounds expect.
constexpr uint16_t kHtmlColour = 0;

// A negative side counts as 0, so a bad size can neither lower the total spent nor pair with
// another to make a positive area. The product is taken in 64 bits, which two 32-bit sides cannot
// overflow.
int64_t Area(int64_t width, int64_t height) { return std::max<int64_t>(width, 0) * std::max<int64_t>(height, 0); }

int64_t TextArea(const GUI::cTextElement& element) { return Area(element.width, element.height); }

class GumpBuilder {
 public:
  GumpBuilder(const GumpHeader& header, const std::vector<std::string>& texts)
      : dialog_(std::make_unique<GUI::Container>()), texts_(texts) {
    dialog_->x = header.x;
    dialog_->y = header.y;
    dialog_->width = kDialogSize;
    dialog_->height = kDialogSize;
    dialog_->dialogSerial = header.serial;
    dialog_->gumpId = header.gumpId;
  }

  // False once the budget is spent: the rest of the layout makes nothing.
  bool Run(const GumpCommand& command) {
    using Maker = void (GumpBuilder::*)(const GumpCommand&);
    // Built on the first call and shared by later builders. The keys are lower case because
    // ParseGumpLayout lowers each word; a word without an entry is passed over and the layout goes
    // on.
    static const std::map<std::string, Maker> kMakers = {
        {"page", &GumpBuilder::Page},
        {"resizepic", &GumpBuilder::ResizePic},
        {"text", &GumpBuilder::Text},
        {"croppedtext", &GumpBuilder::CroppedText},
        {"gumppic", &GumpBuilder::GumpPic},
        {"gumppictiled", &GumpBuilder::GumpPicTiled},
        {"htmlgump", &GumpBuilder::HtmlGump},
        {"xmfhtmlgump", &GumpBuilder::XmfHtmlGump},
        {"xmfhtmlgumpcolor", &GumpBuilder::XmfHtmlGumpColour},
        {"tilepic", &GumpBuilder::TilePic},
        {"textentry", &GumpBuilder::TextEntry},
        {"checkertrans", &GumpBuilder::CheckerTrans},
        {"button", &GumpBuilder::MakeButton},
    };
    const auto maker = kMakers.find(command.word);
    if (maker != kMakers.end()) (this->*maker->second)(command);
    return !spentOut_;
  }

  // Hands the dialog over to the caller and leaves dialog_ null, so it must be the last call on a
  // builder.
  GUI::Container* Finish() {
    dialog_->SetCurrentPage(1);
    return dialog_.release();
  }

 private:
  // Entry n of the text list; an empty text for an index outside it.
  const std::string& TextAt(int32_t index) const {
    static const std::string kNone;
    return index >= 0 && size_t(index) < texts_.size() ? texts_[size_t(index)] : kNone;
  }

  // Takes the pixels of a control's images from the budget; false, with one line for the whole
  // dialog, when they do not fit.
  bool Spend(int64_t pixels) {
    // The total never passes the budget, so the difference is never negative. An exact fit is
    // accepted: one 4096 by 4096 border costs 16777216, the whole budget; after it controls of
    // cost 0 still pass, and the first that costs a pixel ends the layout.
    if (pixels <= kGumpPixelBudget - spent_) {
      spent_ += pixels;
      return true;
    }
    pLog.Write("Gump dialog 0x%08X: its images and texts would fill more than %lld pixels; the rest is left out",
               dialog_->dialogSerial, static_cast<long long>(kGumpPixelBudget));
    spentOut_ = true;
    return false;
  }

  // Puts a control on the current page of the dialog, which grows to hold it. A control that
  // costs more pixels than are left is dropped.
  void Add(GUI::Control* made, int64_t pixels) {
    // Owned from here on, so a control that the budget refuses is deleted on return.
    std::unique_ptr<GUI::Control> control(made);
    if (!Spend(pixels)) return;
    control->page = page_;
    if (control->GetType() != GUI::kTypeInputField) control->flags = 0;
    // Summed in 64 bits because a position and a size from the packet could overflow 32. With x 90
    // and width 40 the right edge is 130, so a dialog 100 wide grows to 130.
    const int64_t right = int64_t(control->x) + control->width;
    const int64_t bottom = int64_t(control->y) + control->height;
    GUI::Control* child = control.release();
    // A control that the dialog refuses is still ours to delete, and does not enlarge the dialog.
    if (!dialog_->AddControl(child)) {
      delete child;
      return;
    }
    dialog_->width = std::max<int64_t>(dialog_->width, right);
    dialog_->height = std::max<int64_t>(dialog_->height, bottom);
  }

  // Applies to the controls made after it; earlier ones keep their page.
  void Page(const GumpCommand& c) { page_ = c.Arg(0); }

  void ResizePic(const GumpCommand& c) {
    auto* border = new GUI::Border(c.Arg(0), c.Arg(1), uint16_t(c.Arg(2)));
    border->width = c.Arg(3);
    border->height = c.Arg(4);
    Add(border, Area(border->width, border->height));
  }

  void Text(const GumpCommand& c) {
    const std::string& text = TextAt(c.Arg(3));
    pLog.Write("label: %s 0x%x", text.c_str(), unsigned(c.Arg(2)));
    auto* label = new GUI::Label(text.c_str(), c.Arg(0), c.Arg(1), uint16_t(c.Arg(2)), kTextFont);
    Add(label, TextArea(label->GetElement()));
  }

  void CroppedText(const GumpCommand& c) {
    // Tested after the cut to 16 bits, so 0x10000 becomes hue 1 just as 0 does.
    const uint16_t hue = uint16_t(c.Arg(4)) ? uint16_t(c.Arg(4)) : 1;
    auto* label = new GUI::Label(TextAt(c.Arg(5)).c_str(), c.Arg(0), c.Arg(1), hue, kTextFont);
    // Cropped before it is measured, so the budget is charged for the cropped text.
    label->Crop(c.Arg(2));
    Add(label, TextArea(label->GetElement()));
  }

  void GumpPic(const GumpCommand& c) { Add(new GUI::Image(c.Arg(0), c.Arg(1), c.Arg(2)), 0); }

  void GumpPicTiled(const GumpCommand& c) {
    const int32_t gump = c.Arg(4);
    int32_t width = c.Arg(2), height = c.Arg(3);
    // A size below 1 is the gump's own.
    int ownWidth = 0, ownHeight = 0;
    // With the loader closed a missing side stays 0, and so does the cost.
    if ((width < 1 || height < 1) && pGumpLoader.IsOpen()) pGumpLoader.GetGumpSize(gump, ownWidth, ownHeight);
    const int64_t pixels = Area(width < 1 ? ownWidth : width, height < 1 ? ownHeight : height);
    // Tiled only within the budget, so that a refused image never builds its texture.
    if (!Spend(pixels)) return;
    auto* image = new GUI::Image(c.Arg(0), c.Arg(1), gump);
    image->SetTiled(width, height);
    // Already paid for above; a cost here would be charged twice.
    Add(image, 0);
  }

  void Html(const GumpCommand& c, const std::string& text) {
    // Owned until Add takes it, so a text that fails to parse leaves nothing behind.
    std::unique_ptr<GUI::cMultiLabel> label(
        new GUI::cMultiLabel(c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(6) != 0));
    if (!GUI::ParseHtml(kHtmlColour, text, *label)) return;
    label->Layout();
    int64_t pixels = 0;
    for (const auto& line : label->Labels()) pixels += TextArea(line->GetElement());
    Add(label.release(), pixels);
  }

  void HtmlGump(const GumpCommand& c) { Html(c, TextAt(c.Arg(4))); }

  void XmfHtmlGump(const GumpCommand& c) {
    if (USE_CLILOCS) Html(c, pClilocLoader.GetMessage(c.Arg(4)));
  }

  void XmfHtmlGumpColour(const GumpCommand& c) {
    if (!USE_CLILOCS) return;
    pLog.Write("xmfhtmlgumpcolor: 0x%x", unsigned(c.Arg(7)));
    XmfHtmlGump(c);
  }

  void TilePic(const GumpCommand& c) { Add(new GUI::ImageArt(c.Arg(0), c.Arg(1), c.Arg(2)), 0); }

  void TextEntry(const GumpCommand& c) {
    auto* field = new GUI::InputField(c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), TextAt(c.Arg(6)).c_str(),
                                      uint16_t(c.Arg(4)), kTextFont, 0);
    field->Rebuild();
    Add(field, TextArea(field->GetElement()));
  }

  void CheckerTrans(const GumpCommand&) {
    // Reaches only the controls already in the dialog; those of later commands keep their own
    // alpha.
    for (const auto& entry : dialog_->Children()) entry.second->SetAlpha(kCheckerAlpha);
  }

  void MakeButton(const GumpCommand& c) {
    auto* button = new GUI::Button(c.Arg(0), c.Arg(1), 0, 0);
    button->SetGump(GUI::Button::kNormal, c.Arg(2));
    button->SetGump(GUI::Button::kMouseOver, c.Arg(2));
    button->SetGump(GUI::Button::kPressed, c.Arg(3));
    // The fifth argument makes a reply button and the sixth a page button: ending in 1 0 7 it
    // sends reply 7, ending in 0 2 0 it turns to page 2.
    if (c.Arg(4) != 0) {
      button->reply = 1;
      button->replyId = c.Arg(6);
      // A close that the dialog's pump drops: the reply closes the dialog itself, after it is sent.
      button->SetClickMessage({gui_message::kClose});
    }
    if (c.Arg(5) != 0) {
      button->pageButton = 1;
      button->destinationPage = c.Arg(5);
    }
    button->onClick = GumpButtonClicked;
    Add(button, 0);
  }

  std::unique_ptr<GUI::Container> dialog_;
  // Only referred to: the caller's list must outlive the builder.
  const std::vector<std::string>& texts_;
  int32_t page_ = 0;
  int64_t spent_ = 0;
  bool spentOut_ = false;
};

}  // namespace

GUI::Container* BuildGumpDialog(const GumpHeader& header, const std::vector<GumpCommand>& commands,
                                const std::vector<std::string>& texts) {
  GumpBuilder builder(header, texts);
  for (const GumpCommand& command : commands) {
    // What was made before the budget ran out stays in the dialog.
    if (!builder.Run(command)) break;
  }
  return builder.Finish();
}

int GumpButtonClicked(GUI::Control* control) {
  auto* button = static_cast<GUI::Button*>(control);
  GUI::Container* dialog = button->GetParent();
  if (!dialog) return -1;
  // Reply wins when a button is both kinds; without a client it falls through to the page turn.
  if (button->reply && pClient) {
    // The reply may run scripts that close the dialog: everything is read before it is sent.
    const uint32_t serial = dialog->dialogSerial, gump = dialog->gumpId;
    const int32_t reply = button->replyId, id = dialog->GetId();
    pClient->SendGumpReply(serial, gump, reply);
    // Closed by id, since the dialog pointer may no longer be valid after the reply.
    pGUIHandler.CloseControl(id);
    pLog.Write("CLOSE");
  } else if (button->pageButton) {
    dialog->SetCurrentPage(button->destinationPage);
    pLog.Write("PAGE");
    pLog.Write("UFF");
  }
  return -1;
}
