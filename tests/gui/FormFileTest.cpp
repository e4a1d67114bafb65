// Form files read into controls: the two versions, the control names, the container and the
// current script container, and files that do not load.
#include <gtest/gtest.h>

#include <filesystem>

#include "GuiTestSupport.h"
#include "TextTestSupport.h"
#include "datawriter/GumpWriter.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/ControlNames.h"
#include "gui/FormFile.h"
#include "gui/Image.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "gui/Paperdoll.h"
#include "gui/Scrollbar.h"
#include "gui/ScriptControls.h"
#include "loaders/ImageFiles.h"
#include "support/ScratchDir.h"

namespace {

using GUI::Control;

// Each hash packs four sums cut to eight bits, each adding up the running values of the one below
// it. For "abc" (0x61, 0x62, 0x63) the plain sum is 0x126 and gives the low byte 0x26. Summing
// 0x61, 0xC3 and 0x126 gives 0x24A, so 0x4A, and the next two sums are 0x3CF and 0x5B5, so 0xCF
// and 0xB5.
TEST(ControlNames, AreHashedFromFourRunningByteSums) {
  EXPECT_EQ(GUI::ControlNames::Hash("abc"), 0xB5CF4A26u);
  // With a single character the four sums are equal, so its byte fills all four places.
  EXPECT_EQ(GUI::ControlNames::Hash("v"), 0x76767676u);
  EXPECT_EQ(GUI::ControlNames::Hash("\xFF"), 0xFFFFFFFFu);
  EXPECT_EQ(GUI::ControlNames::Hash(""), 0u);
}

// Registering a name again changes nothing: the second id, 4, is dropped and 3 stays. A name that
// was not registered gives 0, which the form tests below read as "no such control".
TEST(ControlNames, KeepTheFirstIdOfAHash) {
  GUI::ControlNames names;
  names.RegisterControlName("ok", 3);
  names.RegisterControlName("ok", 4);
  names.RegisterControlName("", 9);
  EXPECT_EQ(names.FindControlId("ok"), 3);
  EXPECT_EQ(names.FindControlId(""), 9);
  EXPECT_EQ(names.FindControlId("cancel"), 0);
  names.Clear();
  EXPECT_EQ(names.FindControlId("ok"), 0);
}

// The cut is made at the last dot after the last slash, so login.form.xml loses only .xml, and the
// dots in v1.2, ./ and ../ belong to folders and do not count. A file name with no dot of its own
// has no companion script.
TEST(CompanionScript, ReplacesTheExtensionOfTheFilesOwnName) {
  const struct {
    const char* form;
    const char* script;
  } cases[] = {
      {"a.xml", "a.csl"},
      {"forms/login.form.xml", "forms/login.form.csl"},
      {"dir.d/x.xml", "dir.d/x.csl"},
      {"forms/v1.2/login", ""},
      {"./login", ""},
      {"../x/login", ""},
      {"login", ""},
      {"x/.hidden", "x/.csl"},
      {"", ""},
  };
  // The form's path is printed with a failure, as the expectation alone would not tell which row
  // it came from.
  for (const auto& c : cases) EXPECT_EQ(GUI::CompanionScript(c.form), c.script) << c.form;
}

// With no version element the first reader is used, which takes handlers from the on...
// attributes. Several values are there to be dropped: the button's size and flags, the paperdoll's
// flags and the form's onclick. Nine of the thirteen controls are made; checkbox, radio, unknown
// and the one without a class are passed over.
const char kFormV1[] = R"(<form width="300" height="200" alpha="128" shape="back" flags="9">
  <fade alpha="255" time="500"/>
  <event onclose="formclosed" onmousedown="formdown" onmouseup="formup" onclick="unused"/>
  <control class="picture" name="back" width="300" height="200" flags="3"><gump>0x3C</gump></control>
  <control class="border" name="frame" left="10" top="20" width="50" height="40"><gump>100</gump></control>
  <control class="button" name="ok" left="5" top="6" width="99" height="99" flags="7">
    <gump normal="10" over="11"/><event onclick="okclicked" onclose="okclosed"/></control>
  <control class="label" name="title" left="100" top="10" width="80">
    <text font="1" hue="#10" align="center">Welcome</text></control>
  <control class="label" name="right" left="100" top="30" width="80"><text align="right">R</text></control>
  <control class="edit" name="account" left="20" top="50" width="120" height="18">
    <text hue="-1" font="2">me</text><event onkeypressed="onkey" onmouseup="editup"/></control>
  <control class="edit" name="password" left="20" top="70" width="120" height="18"><password>true</password></control>
  <control class="paperdoll" name="doll" left="150" top="20" width="100" height="120" flags="7"><gump>5</gump></control>
  <control class="checkbox" name="remember"><gump normal="1" checked="2"/><checked>1</checked></control>
  <control class="radio" name="radio"/>
  <control class="unknown" name="odd"/>
  <control name="noclass"/>
  <control class="label"><text>unnamed</text></control>
</form>)";

// LoadForm works on global state, the names in pControlNames and the current script container.
// Both are set back before each test, so the names and ids it sees come from its own forms.
class FormFile : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    pControlNames.Clear();
    GUI::SetScriptContainer(0);
  }
  // The setting is global and would outlive the controls of the test, so it is cleared here too.
  void TearDown() override {
    GUI::SetScriptContainer(0);
    GuiTest::TearDown();
  }

  // Writes the text over the same scratch file each time and hands back LoadForm's result: the id
  // of the form's container, or 0 when no container was asked for or the file did not load.
  int32_t Load(const std::string& text, int32_t x, int32_t y, bool isContainer) {
    dir_.Write("form.xml", text);
    return GUI::LoadForm(dir_.File("form.xml"), x, y, isContainer);
  }
  // Goes from name to id to control, so it also shows that the name was registered with a usable
  // id. static_cast checks nothing by itself; the comparison of the type number is what shows that
  // Widget is the right class, so the two arguments have to match.
  template <typename Widget>
  static Widget* Named(const char* name, int32_t type) {
    Control* control = GUI::FindScriptControl(pControlNames.FindControlId(name));
    EXPECT_NE(control, nullptr) << name;
    EXPECT_EQ(control ? control->GetType() : -1, type) << name;
    return static_cast<Widget*>(control);
  }
  // Slots 0 to 4 hold the handler names for click, close, mouse up, mouse down and key press, in
  // that order. A slot that was not set reads as an empty string.
  static std::vector<std::string> Handlers(const Control& control) {
    std::vector<std::string> slots;
    for (int slot = 0; slot < 5; ++slot) slots.push_back(control.GetHandler(slot));
    return slots;
  }

  testsupport::ScratchDir dir_;
};

// With a container asked for, x and y place the container itself, and the controls keep their
// places from the file, relative to it.
TEST_F(FormFile, AFirstVersionFormInItsContainer) {
  EXPECT_EQ(Load(kFormV1, 40, 30, true), 1);
  auto* form = static_cast<GUI::Container*>(pGUIHandler.GetControl(1));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetType(), GUI::kTypeContainer);
  EXPECT_EQ(std::vector<int32_t>({form->x, form->y, form->width, form->height}), std::vector<int32_t>({40, 30, 300, 200}));
  // The fade element starts a fade but leaves the form's own alpha of 128 as the value it starts
  // from.
  EXPECT_EQ(form->GetAlpha(), 128);
  EXPECT_TRUE(form->IsFading());
  // The form's onclick is not taken, so slot 0 stays empty.
  EXPECT_EQ(Handlers(*form), (std::vector<std::string>{"", "formclosed", "formup", "formdown", ""}));
  // The handler's name and the callback pointer are separate members, so both are checked.
  EXPECT_NE(form->onClose, nullptr);
  // No current container is left behind, so script controls added next do not land in this form.
  EXPECT_EQ(GUI::GetScriptContainer(), 0);
  // Nine controls, in document order; the unnamed one under the empty name.
  EXPECT_EQ(form->Children().size(), 9u);
  // A child's id has its parent's id in the upper 16 bits and its own number in the lower ones: 1
  // * 65536 + 1 = 65537 for the first child and 65536 + 9 = 65545 for the ninth. Controls that are
  // passed over use up no number.
  EXPECT_EQ(pControlNames.FindControlId("back"), 65537);
  EXPECT_EQ(pControlNames.FindControlId(""), 65545);
  // The form element names its shape before the control of that name appears in the file, so the
  // name can only be turned into an id once the children have been read.
  EXPECT_EQ(form->GetShapeChild(), 65537);
  for (const char* none : {"remember", "radio", "odd", "noclass"}) EXPECT_EQ(pControlNames.FindControlId(none), 0) << none;

  auto* back = Named<GUI::Image>("back", GUI::kTypeImage);
  EXPECT_EQ(std::vector<int32_t>({back->x, back->y, back->width, back->height, back->flags, back->GetGump()}),
            std::vector<int32_t>({0, 0, 300, 200, 3, 0x3C}));
  auto* frame = Named<GUI::Border>("frame", GUI::kTypeBorder);
  EXPECT_EQ(std::vector<int32_t>({frame->x, frame->y, frame->width, frame->height, frame->flags, frame->GetGump()}),
            std::vector<int32_t>({10, 20, 50, 40, 0, 100}));
  auto* ok = Named<GUI::Button>("ok", GUI::kTypeButton);
  // The first version keeps a button's place, but not its size of 99 x 99 or its flags of 7.
  EXPECT_EQ(std::vector<int32_t>({ok->x, ok->y, ok->width, ok->height, ok->flags}), std::vector<int32_t>({5, 6, 0, 0, 0}));
  // The indexes stand for normal, over and pressed. The file gives no pressed gump, so the third
  // reads 0.
  EXPECT_EQ(std::vector<int32_t>({ok->GetGump(0), ok->GetGump(1), ok->GetGump(2)}), std::vector<int32_t>({10, 11, 0}));
  EXPECT_NE(ok->onClick, nullptr);
  EXPECT_EQ(Handlers(*ok), (std::vector<std::string>{"okclicked", "okclosed", "", "", ""}));
  auto* title = Named<GUI::Label>("title", GUI::kTypeLabel);
  // A centred label is placed by its middle: left 100 plus half the width of 80 makes x 140. The #
  // marks a hexadecimal number, so hue #10 is 16.
  EXPECT_EQ(std::vector<int32_t>({title->x, title->y, title->GetFont(), title->GetHue(), title->GetAlign()}),
            std::vector<int32_t>({140, 10, 1, 16, GUI::Label::kCentre}));
  EXPECT_EQ(title->GetText(), "Welcome");
  auto* right = Named<GUI::Label>("right", GUI::kTypeLabel);
  // A right-aligned label is placed by its right edge, 100 + 80 = 180. Font 3 and hue 0 are what
  // it gets when the file names neither.
  EXPECT_EQ(std::vector<int32_t>({right->x, right->GetFont(), right->GetHue(), right->GetAlign()}),
            std::vector<int32_t>({180, 3, 0, GUI::Label::kRight}));
  auto* account = Named<GUI::InputField>("account", GUI::kTypeInputField);
  // The hue of -1 in the file ends up as 0, and without a password element the password character
  // stays 0.
  EXPECT_EQ(std::vector<int32_t>({account->x, account->y, account->GetFieldWidth(), account->GetFieldHeight(),
                                  account->GetHue(), account->GetFont(), account->GetPasswordChar()}),
            std::vector<int32_t>({20, 50, 120, 18, 0, 2, 0}));
  EXPECT_EQ(account->GetText(), "me");
  EXPECT_NE(account->onKey, nullptr);
  EXPECT_EQ(Handlers(*account), (std::vector<std::string>{"", "", "editup", "", "onkey"}));
  auto* password = Named<GUI::InputField>("password", GUI::kTypeInputField);
  EXPECT_EQ(password->GetPasswordChar(), '*');
  EXPECT_EQ(password->GetFont(), 3);
  auto* doll = Named<GUI::Paperdoll>("doll", GUI::kTypePaperdoll);
  // The paperdoll keeps its size but not its flags, which are 7 in the file.
  EXPECT_EQ(std::vector<int32_t>({doll->x, doll->y, doll->width, doll->height, doll->flags}),
            std::vector<int32_t>({150, 20, 100, 120, 0}));
}

// A form without a container of its own returns 0, as there is no id to hand back, and its offset
// is added to each control instead.
TEST_F(FormFile, WithoutAContainerTheControlsGoWhereScriptControlsGoAtTheOffset) {
  EXPECT_EQ(Load(kFormV1, 40, 30, false), 0);
  EXPECT_EQ(pGUIHandler.Controls().size(), 9u);
  EXPECT_EQ(pControlNames.FindControlId("back"), 1);
  auto* title = Named<GUI::Label>("title", GUI::kTypeLabel);
  // The offset comes on top of the alignment: 100 + 40 + 40 = 180 across, and 10 + 30 = 40 down.
  EXPECT_EQ(title->x, 180);
  EXPECT_EQ(title->y, 40);

  // Inside the current script container, which the form leaves as it was.
  pGUIHandler.Reset();
  auto* window = new GUI::Container();
  pGUIHandler.AddControl(window);
  // After the reset the window has id 1; making it current sends the form's controls into it.
  GUI::SetScriptContainer(1);
  EXPECT_EQ(Load(kFormV1, 0, 0, false), 0);
  EXPECT_EQ(GUI::GetScriptContainer(), 1);
  EXPECT_EQ(window->Children().size(), 9u);
  EXPECT_EQ(pControlNames.FindControlId("back"), 65537);
}

// Inside another container the form's own would get a child id, which holds no children.
TEST_F(FormFile, AFormContainerAlwaysGoesToTheRoot) {
  // This container takes id 1, so the form's own one gets 2.
  pGUIHandler.AddControl(new GUI::Container());
  GUI::SetScriptContainer(1);
  EXPECT_EQ(Load(kFormV1, 0, 0, true), 2);
  EXPECT_EQ(static_cast<GUI::Container*>(pGUIHandler.GetControl(2))->Children().size(), 9u);
  EXPECT_TRUE(static_cast<GUI::Container*>(pGUIHandler.GetControl(1))->Children().empty());
  // The container that was current before, 1, is not restored.
  EXPECT_EQ(GUI::GetScriptContainer(), 0);
}

// In this version the handler is the text of the event element, and push buttons, check boxes and
// radio buttons are all of class button, told apart by a button element inside. The type
// attributes of x and the second event are there to be passed over. Fourteen of the fifteen
// controls are made; the class checkbox is not known here either.
const char kFormV2[] = R"(<form>
  <version>0.3.2</version>
  <control class="picture" name="bg" left="1" top="2" width="30" height="40" flags="1">
    <picture gump="12" type="x" hue="5"/><event>unused</event></control>
  <control class="button" name="go" left="5" top="6" width="70" height="20" flags="7">
    <gump normal="10" pressed="12"/><text font="1" hue="2" align="x">Go</text>
    <event type="x">goclicked</event><event>second</event></control>
  <control class="button" name="a0"><button type="radio"/></control>
  <control class="button" name="a1"><button type="radio" grouped="1"/></control>
  <control class="button" name="a2"><button type="radio" checked="1"/></control>
  <control class="button" name="a3"><button type="radio" checked="1"/></control>
  <control class="button" name="b1"><button type="radio" grouped="1" checked="1"/></control>
  <control class="button" name="c1"><button type="checkbox" checked="1"/></control>
  <control class="button" name="plain"/>
  <control class="label" name="l" left="10" width="40"><text align="right" multiline="1">txt</text><event>nope</event></control>
  <control class="edit" name="e" width="50" height="10"><text>v</text><event>onkey</event></control>
  <control class="paperdoll" name="doll" left="3" top="4"><picture gump="7"/></control>
  <control class="scrollbar" name="bar" left="200" top="10" width="16" height="100">
    <gump><body track="20" thumb="21"/><ltup normal="30" pressed="32"/><rtdn over="41"/></gump>
    <range min="10" max="50" pos="70"/><option arrow="1" vert="2"/><event>scrolled</event></control>
  <control class="scrollbar" name="plainbar"/>
  <control class="checkbox" name="cb"/>
</form>)";

TEST_F(FormFile, ASecondVersionFormWithRadioGroups) {
  EXPECT_EQ(Load(kFormV2, 0, 0, false), 0);
  EXPECT_EQ(pGUIHandler.Controls().size(), 14u);
  EXPECT_EQ(pControlNames.FindControlId("cb"), 0);
  auto* bg = Named<GUI::Image>("bg", GUI::kTypeImage);
  EXPECT_EQ(std::vector<int32_t>({bg->x, bg->y, bg->width, bg->height, bg->flags, bg->GetGump()}),
            std::vector<int32_t>({1, 2, 30, 40, 1, 12}));
  // A picture takes no handler, so the text of its event is dropped.
  EXPECT_EQ(Handlers(*bg), std::vector<std::string>(5));
  auto* go = Named<GUI::Button>("go", GUI::kTypeButton);
  // Unlike the first version, this one keeps the button's width and height. The flags are still
  // dropped.
  EXPECT_EQ(std::vector<int32_t>({go->x, go->y, go->width, go->height, go->flags, go->GetKind()}),
            std::vector<int32_t>({5, 6, 70, 20, 0, GUI::Button::kPush}));
  EXPECT_EQ(std::vector<int32_t>({go->GetGump(0), go->GetGump(1), go->GetGump(2)}), std::vector<int32_t>({10, 0, 12}));
  // Only the first event element counts; the handler named second is not stored.
  EXPECT_EQ(Handlers(*go), (std::vector<std::string>{"goclicked", "", "", "", ""}));
  // The lines below use the caption, so a missing one has to end the test here.
  ASSERT_NE(go->GetCaption(), nullptr);
  EXPECT_EQ(go->GetCaption()->GetText(), "Go");
  EXPECT_EQ(go->GetCaption()->GetHue(), 2);
  EXPECT_EQ(go->GetCaption()->GetFont(), 1);
  // A missing hue and font stand as -1.
  auto* plain = Named<GUI::Button>("plain", GUI::kTypeButton);
  // Cut to 16 bits, -1 reads 0xFFFF, and cut to 8 bits it reads 255.
  EXPECT_EQ(plain->GetCaption()->GetHue(), 0xFFFF);
  EXPECT_EQ(plain->GetCaption()->GetFont(), 255);
  EXPECT_EQ(plain->onClick, nullptr);

  // group, radio index, checked: a3 took the check from a2, b1 starts the next group.
  const struct {
    const char* name;
    // A button with grouped set opens a new group and starts the index at 0 again; a radio button
    // without it joins the group of the one before. So a0, ahead of any grouped button, is in
    // group 0, while a2 and a3 follow a1 in group 1 as 1 and 2. The check box takes no part and
    // has 0 for both.
    int32_t kind, group, index;
    bool checked;
  } buttons[] = {
      {"a0", GUI::Button::kRadio, 0, 0, false},   {"a1", GUI::Button::kRadio, 1, 0, false},
      {"a2", GUI::Button::kRadio, 1, 1, false},   {"a3", GUI::Button::kRadio, 1, 2, true},
      {"b1", GUI::Button::kRadio, 2, 0, true},    {"c1", GUI::Button::kCheckbox, 0, 0, true},
  };
  for (const auto& b : buttons) {
    auto* button = Named<GUI::Button>(b.name, GUI::kTypeButton);
    EXPECT_EQ(std::vector<int32_t>({button->GetKind(), button->group, button->radioIndex, button->IsChecked()}),
              std::vector<int32_t>({b.kind, b.group, b.index, b.checked}))
        << b.name;
  }
  auto* label = Named<GUI::Label>("l", GUI::kTypeLabel);
  // Placed by the right edge again, 10 + 40.
  EXPECT_EQ(label->x, 50);
  EXPECT_EQ(label->GetAlign(), GUI::Label::kRight);
  EXPECT_EQ(Handlers(*label), std::vector<std::string>(5));
  auto* edit = Named<GUI::InputField>("e", GUI::kTypeInputField);
  // For an edit field the event's text goes to the key press slot and not to click.
  EXPECT_EQ(Handlers(*edit), (std::vector<std::string>{"", "", "", "", "onkey"}));
  EXPECT_NE(edit->onKey, nullptr);
  auto* doll = Named<GUI::Paperdoll>("doll", GUI::kTypePaperdoll);
  EXPECT_EQ(std::vector<int32_t>({doll->x, doll->y, doll->width, doll->flags}), std::vector<int32_t>({3, 4, 0, 0}));
  // Gumps as read, -1 for those not set; the position held to the range.
  auto* bar = Named<GUI::Scrollbar>("bar", GUI::kTypeScrollbar);
  EXPECT_EQ(std::vector<int32_t>({bar->x, bar->y, bar->width, bar->height}), std::vector<int32_t>({200, 10, 16, 100}));
  std::vector<int32_t> gumps;
  // The order is track and thumb, then normal, over and pressed of the ltup arrow, then the same
  // three of the rtdn arrow.
  for (int i = 0; i < GUI::Scrollbar::kGumps; ++i) gumps.push_back(bar->GetGump(i));
  EXPECT_EQ(gumps, std::vector<int32_t>({20, 21, 30, -1, 32, -1, 41, -1}));
  // The file asks for position 70 in a range from 10 to 50, so it is held at 50.
  EXPECT_EQ(std::vector<int32_t>({bar->minimum, bar->maximum, bar->GetPosition()}), std::vector<int32_t>({10, 50, 50}));
  // vert is 2 in the file, so a value other than 1 turns the flag on as well.
  EXPECT_TRUE(bar->vertical);
  EXPECT_TRUE(bar->showArrows);
  EXPECT_NE(bar->onChange, nullptr);
  EXPECT_EQ(bar->GetHandler(Control::kOnScroll), "scrolled");
  auto* plainBar = Named<GUI::Scrollbar>("plainbar", GUI::kTypeScrollbar);
  // Without a range element the bar runs from 0 to 100 and stands at 0.
  EXPECT_EQ(std::vector<int32_t>({plainBar->minimum, plainBar->maximum, plainBar->GetPosition(), plainBar->GetGump(0)}),
            std::vector<int32_t>({0, 100, 0, -1}));
  EXPECT_FALSE(plainBar->vertical || plainBar->showArrows);
  EXPECT_EQ(plainBar->onChange, nullptr);
  // Reading the position reports no change.
  EXPECT_TRUE(guitest::Drain(*bar).empty());
}

// Text that sorts after "0.3.1" goes to the second reader. "0.3.10" and "0.3.1a" do so because
// they go on where "0.3.1" ends, and "1" because it sorts after "0". The limit cannot be "0.3.2",
// since "0.3.10" sorts before that and still gets the second reader.
TEST_F(FormFile, TheVersionComparesAsAPlainString) {
  const struct {
    const char* version;
    const char* reader;
  } cases[] = {
      {"", "v1"}, {"<version>0.3</version>", "v1"}, {"<version>0.3.1</version>", "v1"},
      {"<version>0.3.2</version>", "v2"}, {"<version>0.3.10</version>", "v2"}, {"<version>0.3.1a</version>", "v2"},
      {"<version>0.2.9</version>", "v1"}, {"<version></version>", "v1"}, {"<version>1</version>", "v2"},
  };
  for (const auto& c : cases) {
    // The event carries a handler in both styles, the attribute for the first reader and the text
    // for the second, so the one that is stored tells which reader ran.
    Load(std::string("<form>") + c.version + "<control class='button' name='b'><event onclick='v1'>v2</event></control></form>",
         0, 0, false);
    // The buttons of earlier rounds are still open, but each load forgets the old names, so b
    // names the newest button.
    Control* button = GUI::FindScriptControl(pControlNames.FindControlId("b"));
    ASSERT_NE(button, nullptr) << c.version;
    EXPECT_EQ(button->GetHandler(Control::kOnClick), c.reader) << c.version;
  }
}

// Only the names are forgotten. The first label stays open and keeps id 1, which is why the second
// gets 2.
TEST_F(FormFile, ASecondFormForgetsTheNamesOfTheFirst) {
  Load("<form><control class='label' name='first'/></form>", 0, 0, false);
  EXPECT_EQ(pControlNames.FindControlId("first"), 1);
  Load("<form><control class='label' name='second'/></form>", 0, 0, false);
  EXPECT_EQ(pControlNames.FindControlId("first"), 0);
  EXPECT_EQ(pControlNames.FindControlId("second"), 2);
}

// Whatever goes wrong, a form read as a container leaves no current script container, and any
// other form leaves it as it was.
TEST_F(FormFile, FilesThatDoNotLoadAndNumbersThatMakeNoSense) {
  // The tag breaks off in the middle, so parsing fails and is logged. The next file parses well
  // but has another root element, which loads nothing and logs nothing.
  dir_.Write("bad.xml", "<form><control class='label'");
  dir_.Write("other.xml", "<other/>");
  // A folder passes a test for whether the path exists, so it fails in another place than a
  // missing file.
  std::filesystem::create_directory(dir_.File("folder.xml"));
  const struct {
    std::string file;
    bool logged;
  } cases[] = {
      {dir_.File("missing.xml"), true},
      {dir_.File("folder.xml"), true},
      {dir_.File("bad.xml"), true},
      {dir_.File("other.xml"), false},
  };
  pGUIHandler.AddControl(new GUI::Container());
  for (const auto& c : cases) {
    for (bool isContainer : {false, true}) {
      // Set again in each round, because a round with isContainer true clears it.
      GUI::SetScriptContainer(1);
      testing::internal::CaptureStderr();
      EXPECT_EQ(GUI::LoadForm(c.file, 0, 0, isContainer), 0) << c.file;
      EXPECT_EQ(testing::internal::GetCapturedStderr(), c.logged ? "Error: loading in " + c.file + "\n" : "") << c.file;
      EXPECT_EQ(GUI::GetScriptContainer(), isContainer ? 0 : 1) << c.file;
    }
  }
  // The eight failed loads left nothing behind, not even an empty container: the one control is
  // the window opened above.
  EXPECT_EQ(pGUIHandler.Controls().size(), 1u);

  // Numbers out of range or not numbers, a shape that names nothing.
  EXPECT_EQ(Load("<form width='x' height='-5' alpha='999' shape='none'><fade time='-1' alpha='abc'/>"
                 "<control class='label' left='2147483647' top='-99999999999' width='2147483647'>"
                 "<text align='center' font='99999' hue='0x1FFFF'>t</text></control>"
                 "<control class='edit' left='0x' width='-100' height='#zz'><text font='-7'/></control>"
                 "<control class='border' width='99999999999'><gump>0xFFFFFFFF</gump></control></form>",
                 5, 5, true),
            2);
  auto* form = static_cast<GUI::Container*>(pGUIHandler.GetControl(2));
  // Text that is not a number reads as 0, while a negative size is kept as it is.
  EXPECT_EQ(form->width, 0);
  EXPECT_EQ(form->height, -5);
  // The alpha keeps its low eight bits: 999 - 3 * 256 = 231.
  EXPECT_EQ(form->GetAlpha(), 999 & 0xFF);
  EXPECT_EQ(form->GetShapeChild(), 0);
  EXPECT_EQ(form->Children().size(), 3u);
  // The form's container has id 2, so its first child is 2 * 65536 + 1 = 131073.
  auto* label = static_cast<GUI::Label*>(form->GetControl(131073));
  // Half the width added to a left of 2147483647 passes the end of 32 bits and would turn negative
  // if it wrapped, so the sign is what counts here. The top lies far below the lowest 32-bit
  // number and must stay negative in the same way.
  EXPECT_GT(int32_t(label->x), 0);
  EXPECT_LT(int32_t(label->y), 0);
  // 0x1FFFF does not fit into 16 bits and comes out as 0xFFFF.
  EXPECT_EQ(label->GetHue(), 0xFFFF);
}

// The root's pump and the test window: a form at an offset draws its picture and its label there.
class FormDrawing : public guitest::WidgetDrawTest {};

TEST_F(FormDrawing, AFormDrawsItsControlsAtTheirPlacesPlusTheOffset) {
  guitest::TestFonts fonts;
  ImageFiles files;
  // Gump numbers start at 0, so number 5 needs a count of 6.
  files.gumps.SetCount(6);
  // The last argument packs the width into the upper 16 bits and the height into the lower. 0x03E0
  // sets all five green bits, and 31 widened to eight bits is 31 * 8 = 248.
  files.gumps.Add(5, datawriter::EncodeGump(datawriter::Image16(20, 10, 0x03E0)), 20 << 16 | 10);
  files.Open();
  testsupport::ScratchDir dir;
  dir.Write("f.xml",
            "<form><control class='picture' left='10' top='20'><gump>5</gump></control>"
            "<control class='label' left='50' top='60'><text font='3'>a</text></control></form>");
  ASSERT_EQ(GUI::LoadForm(dir.File("f.xml"), 100, 50, true), 1);
  DrawFrame();
  const guitest::Frame frame;
  window_->SaveScreenshot("gui-form");
  ExpectColour(frame, 115, 75, {0, 248, 0});   // the gump at 100 + 10, 50 + 20
  // The gump covers 110 to 130 across and 70 to 80 down, so 108 is just left of it and 82 just
  // below.
  ExpectColour(frame, 108, 75, {0, 0, 0});
  ExpectColour(frame, 115, 82, {0, 0, 0});
  // Nothing else anywhere: a pixel's margin for the label's filtering.
  EXPECT_TRUE(frame.InkOnlyIn(109, 69, 161, 127, {0, 0, 0}));
  // The label starts at 100 + 50 and 50 + 60, so its glyph reaches to 160, 126.
  EXPECT_TRUE(frame.InkIn(150, 110, 160, 126, {0, 0, 0}));  // the label's 10 x 16 glyph
  GUI::SetScriptContainer(0);
}

}  // namespace
