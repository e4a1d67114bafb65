/*
 * Builds the relative path of quarn.csl from a SCRIPTS_PATH value: "maps" gives
 * "script/maps/quarn.csl".
 */
#include "csl/host/MainScript.h"

std::string MainScriptPath(const std::string& scriptsPath) {
  if (scriptsPath == "root") return "script/quarn.csl";
  return "script/" + scriptsPath + "/quarn.csl";
}
