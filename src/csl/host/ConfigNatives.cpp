// The settings that scripts read and change by number.

#include <iterator>
#include <string>

#include "Config.h"
#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"
#include "renderer/3d/Camera.h"

namespace {

// One numbered setting: an integer or a text, and whether scripts may change it.
struct NumberedSetting {
  // At most one of the two pointers is set. Both null marks a number that is not in use.
  int* integer;
  std::string* text;
  bool writable;
};

// Handled by config_getvalue before the table is asked, since the row of this number is empty.
constexpr int kVersionId = 19;

// By number; null for a number that names no setting (and for the version, which is no setting).
const NumberedSetting* Setting(int32_t id) {
  // A row's place is its number, so unused numbers need their empty rows: removing one would shift
  // the settings after it. The rows hold addresses, so a read gives the setting's present value
  // although the table is built only once.
  static const NumberedSetting settings[] = {
      {&MUSIC, nullptr, false},        // 0
      {&SOUND, nullptr, false},        // 1
      {&MP3, nullptr, false},          // 2
      {nullptr, &LOGIN, true},         // 3
      {nullptr, &PASSWORD, true},      // 4
      {nullptr, &SERVER, true},        // 5
      {&IS_SPHERE, nullptr, false},    // 6
      {nullptr, nullptr, false},       // 7
      {nullptr, nullptr, false},       // 8
      {nullptr, nullptr, false},       // 9
      {&PERSPECTIVE, nullptr, true},   // 10
      {nullptr, nullptr, false},       // 11
      {&VIEWDISTANCE, nullptr, false}, // 12
      {nullptr, nullptr, false},       // 13
      {nullptr, nullptr, false},       // 14
      {&WIDTH, nullptr, false},        // 15
      {&HEIGHT, nullptr, false},       // 16
      {&BRIGHTNESS, nullptr, true},    // 17
      {nullptr, nullptr, false},       // 18
      {nullptr, nullptr, false},       // 19: the version
      {&AOS, nullptr, false},          // 20
      {&SPEECH_HUE, nullptr, true},    // 21
      {&ROOF_FADE_TIME, nullptr, true},// 22
      {&cameraRoofCutting, nullptr, true},  // 23
  };
  // With 24 rows the valid numbers are 0 to 23. The range is tested before the row is touched.
  if (id < 0 || size_t(id) >= std::size(settings)) return nullptr;
  const NumberedSetting& setting = settings[id];
  return setting.integer || setting.text ? &setting : nullptr;
}

}  // namespace

ZString config_getvalue(ZCsl* csl) {
  const int32_t id = native::Int(csl, "id");
  if (id == kVersionId) return ZString(QUARN_VERSION);
  const NumberedSetting* setting = Setting(id);
  // A number without a setting answers Ok rather than an error.
  if (!setting) return native::Ok();
  return setting->text ? native::String(*setting->text) : native::Signed(*setting->integer);
}

ZString config_setvalue(ZCsl* csl) {
  const NumberedSetting* setting = Setting(native::Int(csl, "id"));
  // A read-only setting, such as WIDTH at 15, is left as it is, and the answer is the same Ok as
  // after a change. Scripts that need to know must read the value back.
  if (!setting || !setting->writable) return native::Ok();
  if (setting->text) {
    *setting->text = native::Text(csl, "value");
  } else {
    *setting->integer = native::Int(csl, "value");
  }
  return native::Ok();
}
