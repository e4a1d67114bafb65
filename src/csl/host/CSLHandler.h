#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "csl/ZCsl.h"

// A native as the host registers it: the signature text names the parameters the native reads.
struct NativeEntry {
  const char* signature;
  ZCsl::Native function;
};

// The script host. It owns the one script engine, registers the natives under the module
// "quarn", loads scripts and calls script functions by name with text arguments. Engine errors
// never leave it: their lines go to the log unchanged and the caller gets -1. An engine that
// fails to start, to register a native or to load a script switches the host off for the rest
// of the run; every later load does nothing and every later call reports -1.
//
// Natives call back into the host (a native may load a script or call a script function), so
// an engine switched off while a call into it runs is deleted only once the outermost call has
// returned.
class CSLHandler {
 public:
  CSLHandler();
  virtual ~CSLHandler();
  CSLHandler(const CSLHandler&) = delete;
  CSLHandler& operator=(const CSLHandler&) = delete;

  void Init();
  void DeInit();
  // Registers the program's natives, in their order.
  void RegisterNatives();
  void RegisterNatives(const std::vector<NativeEntry>& natives);
  // Finds, compiles and links the file as a module; a file already loaded is skipped.
  void LoadScript(const char* fileName);

  // Calls the function with the leading non-null arguments: the first null ends the list.
  // Returns 0 after the call, -1 when the host is off or the engine reported an error; the
  // function's own result is not kept.
  int ExecuteFunction(const char* function, const char* arg1 = nullptr, const char* arg2 = nullptr,
                      const char* arg3 = nullptr, const char* arg4 = nullptr);
  int ExecuteFunction8(const char* function, const char* arg1 = nullptr, const char* arg2 = nullptr,
                       const char* arg3 = nullptr, const char* arg4 = nullptr, const char* arg5 = nullptr,
                       const char* arg6 = nullptr, const char* arg7 = nullptr, const char* arg8 = nullptr);
  // Assigns a script variable or array element by name, in the running function's scope or
  // else the global one. Returns 0, or -1 when the host is off or the engine refused.
  int SetVariable(const char* name, const char* value);

  // Puts the event forwarders into the network client, when there is one, and into the game
  // object (EventForwarders.cpp).
  void InstallNetHandlers();

 private:
  class EngineUse;

  void LogAndSwitchOff(const ZException& error);
  void SwitchOff();

  const ZString moduleName_;
  std::unique_ptr<ZCsl> engine_;
  bool enabled_ = false;
  // Calls into the engine now running, and engines switched off while one ran.
  int32_t useDepth_ = 0;
  std::vector<std::unique_ptr<ZCsl>> retired_;
};

extern CSLHandler pCSLHandler;
