// Script callbacks that close, clear or rebuild the very controls whose handlers are running.
// Under AddressSanitizer any early delete shows as a use after free.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "GuiTestSupport.h"
#include "gui/Container.h"

namespace {

using guitest::CallbackRecorder;
using guitest::Probe;

class ReentrancyTest : public guitest::GuiTest {
 protected:
  Probe* Add(GUI::Container* window = nullptr) {
    auto* probe = new Probe(0, 0, 50, 50, &deletions);
    if (window) {
      EXPECT_TRUE(window->AddControl(probe));
    } else {
      pGUIHandler.AddControl(probe);
    }
    return probe;
  }
  GUI::Container* AddWindow() {
    auto* window = new GUI::Container();
    window->width = window->height = 100;
    pGUIHandler.AddControl(window);
    return window;
  }

  int deletions = 0;
};

TEST_F(ReentrancyTest, AControlClosedFromItsOwnCloseHandlerIsClosedOnce) {
  CallbackRecorder recorder;
  Probe* probe = Add();
  recorder.Install(*probe);
  recorder.When("close 1", [this](GUI::Control* control) {
    pGUIHandler.CloseControl(control->GetId());
    control->Close();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(pGUIHandler.GetControl(1), control);  // still there for its handler to read
  });
  probe->Close();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"close 1"}));
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

TEST_F(ReentrancyTest, ACloseHandlerThatClearsTheWholeGui) {
  CallbackRecorder recorder;
  Probe* closing = Add();
  Add();
  recorder.Install(*closing);
  recorder.When("close 1", [this](GUI::Control*) {
    pGUIHandler.DeleteControls();
    EXPECT_EQ(deletions, 0);
  });
  pGUIHandler.CloseControl(1);
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

TEST_F(ReentrancyTest, ACloseHandlerThatClearsItsOwnContainerAgain) {
  CallbackRecorder recorder;
  GUI::Container* window = AddWindow();
  std::vector<Probe*> children{Add(window), Add(window), Add(window)};
  std::vector<std::string> closes;
  for (Probe* child : children) {
    recorder.Install(*child);
    closes.push_back("close " + std::to_string(child->GetId()));
  }
  recorder.When(closes[0], [window](GUI::Control*) { window->Clear(); });
  window->Clear();
  // Every child's handler ran once, in id order, and every child went.
  EXPECT_EQ(recorder.calls, closes);
  EXPECT_EQ(deletions, 3);
  EXPECT_TRUE(window->Children().empty());
}

TEST_F(ReentrancyTest, AKeyHandlerThatClearsItsScreenAndBuildsTheNextOne) {
  // The login screen's Enter handler: the field that took the key is still inside its
  // HandleMessage, and the container is still walking its children.
  GUI::Container* login = AddWindow();
  Probe* field = Add(login);
  Add(login);
  field->takeAll = true;
  field->onOffer = [this, login](Probe*) {
    login->Clear();
    pGUIHandler.DeleteControls();
    pGUIHandler.AddControl(new Probe(0, 0, 10, 10, &deletions));
    EXPECT_EQ(deletions, 0);
  };
  Add(login)->page = 1;  // on another page: not offered, but cleared all the same
  const gui_message key = guitest::Key(13);
  EXPECT_EQ(pGUIHandler.HandleMessage(&key), 1);
  EXPECT_EQ(deletions, 3);
  ASSERT_EQ(pGUIHandler.Controls().size(), 1u);
  EXPECT_EQ(pGUIHandler.Controls().begin()->first, 2);
}

TEST_F(ReentrancyTest, AClickHandlerThatClosesItsOwnWindow) {
  CallbackRecorder recorder;
  GUI::Container* dialog = AddWindow();
  Probe* button = Add(dialog);
  Probe* label = Add(dialog);
  recorder.Install(*button);
  recorder.Install(*label);
  const std::string buttonId = std::to_string(button->GetId());
  const std::string labelId = std::to_string(label->GetId());
  recorder.When("up " + buttonId, [dialog](GUI::Control*) { pGUIHandler.CloseControl(dialog->GetId()); });
  label->y = 200;  // below the press
  const gui_message up = guitest::Release(5, 5);
  ASSERT_EQ(pGUIHandler.HandleMessage(&up), 1);
  pGUIHandler.ProcessMessages();
  // Closing the dialog cleared it, which ran its children's close handlers.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"up " + buttonId, "close " + buttonId, "close " + labelId}));
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

TEST_F(ReentrancyTest, DeletingAContainerRunsChildCloseHandlersThatMayCloseMore) {
  CallbackRecorder recorder;
  GUI::Container* window = AddWindow();
  Probe* child = Add(window);
  Probe* other = Add();
  recorder.Install(*child);
  recorder.When("close " + std::to_string(child->GetId()), [other](GUI::Control*) {
    pGUIHandler.CloseControl(other->GetId());
  });
  pGUIHandler.CloseControl(window->GetId());
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

// A close handler's exception cannot leave a destructor: whatever it throws is logged, and the
// other children still go.
TEST_F(ReentrancyTest, AnythingACloseHandlerThrowsWhileItsContainerGoesIsLogged) {
  const struct {
    std::function<void(GUI::Control*)> fail;
    const char* log;
  } cases[] = {
      {[](GUI::Control*) { throw std::runtime_error("out of range"); }, "Unhandled exception\n"},
      {[](GUI::Control*) { throw std::string("a thrown text"); }, "a thrown text\n"},
      {[](GUI::Control*) { throw 7; }, "Unhandled exception\n"},
  };
  for (const auto& c : cases) {
    deletions = 0;
    CallbackRecorder recorder;
    GUI::Container* window = AddWindow();
    Probe* child = Add(window);
    Add(window);
    recorder.Install(*child);
    recorder.When("close " + std::to_string(child->GetId()), c.fail);
    testing::internal::CaptureStderr();
    pGUIHandler.CloseControl(window->GetId());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log);
    EXPECT_EQ(deletions, 2);
  }
}

}  // namespace
