#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "csl/host/CSLHandler.h"
#include "gui/ControlNames.h"
#include "gui/GUIHandler.h"
#include "gui/ScriptControls.h"
#include "support/ScratchDir.h"

namespace nativetest {

// What the scripts passed to record(), in order.
inline std::vector<std::string> recorded;

inline ZString Record(ZCsl* csl) {
  const ZString text = csl->get("text");
  recorded.push_back(std::string(text.text(), size_t(text.length())));
  return ZString();
}

// The program's script host with all of its natives and a recording one beside them, running
// in a scratch folder, over an empty GUI.
class NativeScripts : public testing::Test {
 protected:
  void SetUp() override {
    recorded.clear();
    pGUIHandler.Reset();
    pControlNames.Clear();
    GUI::SetScriptContainer(0);
    testing::internal::CaptureStderr();
    pCSLHandler.Init();
    pCSLHandler.RegisterNatives();
    pCSLHandler.RegisterNatives({{"record(const text)", Record}});
    ASSERT_EQ(testing::internal::GetCapturedStderr(), "CSL | initializing...\n");
  }
  void TearDown() override {
    pGUIHandler.Reset();
    GUI::SetScriptContainer(0);
    pCSLHandler.DeInit();
  }

  // Loads the script text as a module of its own.
  void Load(const std::string& script) {
    const std::string file = "s" + std::to_string(++scripts_) + ".csl";
    dir_.Write(file, script);
    pCSLHandler.LoadScript(file.c_str());
  }
  // Runs the statements as a script function and gives what they recorded.
  std::vector<std::string> Run(const std::string& statements) {
    const std::string function = "run" + std::to_string(scripts_ + 1);
    Load("var " + function + "() {\n" + statements + "\n}\n");
    recorded.clear();
    EXPECT_EQ(pCSLHandler.ExecuteFunction(function.c_str()), 0) << statements;
    return recorded;
  }
  // The result of each expression, evaluated in order in one script function.
  std::vector<std::string> Eval(const std::vector<std::string>& expressions) {
    std::string statements;
    for (const std::string& expression : expressions) statements += "record(" + expression + ");\n";
    return Run(statements);
  }
  // Evaluates the expressions in order, in one script function, each against its result.
  void ExpectResults(const std::vector<std::pair<std::string, std::string>>& steps) {
    std::vector<std::string> expressions;
    for (const auto& step : steps) expressions.push_back(step.first);
    const std::vector<std::string> results = Eval(expressions);
    ASSERT_EQ(results.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(results[i], steps[i].second) << steps[i].first;
  }
  std::string Eval(const std::string& expression) {
    std::vector<std::string> results = Eval(std::vector<std::string>{expression});
    return results.empty() ? "(nothing recorded)" : results[0];
  }

  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};

 private:
  int scripts_ = 0;
};

}  // namespace nativetest
