/*
 * Runs the script engine on behalf of the program and keeps its exceptions from reaching callers.
 * Entry points return early while enabled_ is false, then hold an EngineUse during the engine
 * call. Errors in registering or loading switch the host off, whereas an error in a call or an
 * assignment is only logged and leaves the engine running. The use depth decides whether SwitchOff
 * deletes the engine at once or parks it in retired_.
 */
#include "csl/host/CSLHandler.h"

#include <string>

#include "Logger.h"
#include "csl/host/ProgramNatives.h"

namespace {

// Engine messages are outside text: each line is written as it stands, never as a format.
void LogLines(const ZException& error) {
  for (int32_t i = 0; i < error.count(); ++i) {
    const ZString& line = error[i];
    pLog.WriteString(std::string(line.text(), static_cast<size_t>(line.length())));
  }
}

}  // namespace

// Marks a call into the engine for as long as it runs; when the outermost one ends, the
// engines switched off meanwhile are deleted.
class CSLHandler::EngineUse {
 public:
  // Must be created before the try block: the catch clause then still runs at a depth above 0, and
  // SwitchOff parks the engine instead of deleting it under a running call.
  explicit EngineUse(CSLHandler& host) : host_(host) { ++host_.useDepth_; }
  ~EngineUse() {
    if (--host_.useDepth_ == 0) host_.retired_.clear();
  }
  EngineUse(const EngineUse&) = delete;
  EngineUse& operator=(const EngineUse&) = delete;

 private:
  CSLHandler& host_;
};

CSLHandler::CSLHandler() : moduleName_("quarn") {}

CSLHandler::~CSLHandler() {
  DeInit();
}

void CSLHandler::Init() {
  if (enabled_) return;
  pLog.Write("CSL | initializing...");
  try {
    engine_.reset(new ZCsl(0));
    enabled_ = true;
  } catch (const ZException& error) {
    LogLines(error);
    // No engine was stored if its constructor threw, and no use is counted here, so this just
    // leaves the host off.
    SwitchOff();
  }
}

void CSLHandler::DeInit() {
  if (enabled_) SwitchOff();
}

void CSLHandler::RegisterNatives() { RegisterNatives(ProgramNatives()); }

void CSLHandler::RegisterNatives(const std::vector<NativeEntry>& natives) {
  if (!enabled_) return;
  EngineUse use(*this);
  try {
    // The first failure ends the loop, so the natives after it are not registered.
    for (const NativeEntry& native : natives) engine_->addFunc(moduleName_, native.signature, native.function);
  } catch (const ZException& error) {
    LogAndSwitchOff(error);
  }
}

void CSLHandler::LoadScript(const char* fileName) {
  if (!enabled_) return;
  EngineUse use(*this);
  try {
    engine_->loadScript(fileName);
  } catch (const ZException& error) {
    LogAndSwitchOff(error);
  }
}

int CSLHandler::ExecuteFunction(const char* function, const char* arg1, const char* arg2, const char* arg3,
                                const char* arg4) {
  return ExecuteFunction8(function, arg1, arg2, arg3, arg4);
}

int CSLHandler::ExecuteFunction8(const char* function, const char* arg1, const char* arg2, const char* arg3,
                                 const char* arg4, const char* arg5, const char* arg6, const char* arg7,
                                 const char* arg8) {
  if (!enabled_) return -1;
  const char* const args[] = {arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8};
  // Counts up to the first null: "a", null, "b" passes one argument. With no arguments the engine
  // gets a null array.
  int32_t count = 0;
  while (count < 8 && args[count]) ++count;
  EngineUse use(*this);
  try {
    engine_->call(moduleName_, function, count, count ? args : nullptr);
  } catch (const ZException& error) {
    LogLines(error);
    return -1;
  }
  return 0;
}

int CSLHandler::SetVariable(const char* name, const char* value) {
  if (!enabled_) return -1;
  EngineUse use(*this);
  try {
    engine_->set(name, value);
  } catch (const ZException& error) {
    LogLines(error);
    return -1;
  }
  return 0;
}

void CSLHandler::LogAndSwitchOff(const ZException& error) {
  LogLines(error);
  // Without this line a broken script would leave the program running with no screens at all.
  pLog.Write("CSL | scripts are switched off for the rest of the run");
  SwitchOff();
}

void CSLHandler::SwitchOff() {
  enabled_ = false;
  if (useDepth_ > 0) {
    // If a native's nested LoadScript fails, the depth is 2 here. The engine survives until the
    // outer call's EngineUse brings the depth to 0. Moving it out leaves engine_ null, so enabled_
    // must already be false.
    retired_.push_back(std::move(engine_));
  } else {
    engine_.reset();
  }
}
