// The server's words to the player: speech in 8-bit and Unicode form, localised messages with
// their arguments, and damage numbers. Every text reaches the script through OnSpeech in the
// locale's character set, and is never a format.

#include <langinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "Config.h"
#include "Logger.h"
#include "SplitString.h"
#include "UnicodeText.h"
#include "loaders/ClilocLoader.h"
#include "net/Client.h"
#include "net/PacketHandlers.h"

namespace {

constexpr size_t kNameWidth = 30;
constexpr size_t kSpeechNameLength = 29;  // the 8-bit speech uses one character less
constexpr size_t kSpeechTextStart = 44;
constexpr size_t kArgumentsStart = 48;
constexpr int kDamageHue = 53;
constexpr uint16_t kReplacement = '?';

struct Speaker {
  uint32_t serial = 0;
  int hue = 0;
  std::string name;
};

// The fields that every speech packet opens with: the serial at 3, the hue at 10, the name
// at `nameAt`, 30 bytes long.
Speaker ReadSpeaker(ByteReader& packet, size_t nameAt) {
  Speaker speaker;
  packet.Seek(3);
  speaker.serial = packet.U32BE();
  packet.Skip(3);
  speaker.hue = packet.U16BE();
  packet.Seek(nameAt);
  speaker.name = packet.FixedString(kNameWidth);
  return speaker;
}

// The 8-bit text from the cursor to its first zero byte or the packet's end.
std::string RestOfPacket(const ByteReader& packet) {
  const char* text = reinterpret_cast<const char*>(packet.Here());
  return std::string(text, strnlen(text, packet.Remaining()));
}

void Speak(cClient& client, const std::string& text, const Speaker& speaker) {
  if (client.OnSpeech) client.OnSpeech(text.c_str(), speaker.name.c_str(), speaker.serial, speaker.hue);
}

}  // namespace

std::string LocalFromWire(const uint8_t* bytes, size_t count) {
  // UCS-2 has no surrogates, and a character the locale lacks becomes "?" too: a text from
  // the server is never lost whole for one character.
  std::vector<uint16_t> units;
  for (size_t i = 0; i + 1 < count && units.size() < size_t(cUnicodeText::kMaxCharacters); i += 2) {
    uint16_t unit = uint16_t(bytes[i] << 8 | bytes[i + 1]);
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = kReplacement;
    units.push_back(uint16_t(unit >> 8 | unit << 8));  // back to the wire's order, as "UCS-2" wants it
  }
  units.push_back(0);
  cUnicodeText text;
  text.SetUnicode(units.data(), int(units.size()));
  const std::string charset = std::string(nl_langinfo(CODESET)) + "//TRANSLIT";
  if (!text.UnicodeToLocal(charset.c_str(), false)) return std::string();
  return text.Local();
}

// 0x1C speech: the text from offset 44 up to its zero byte.
void HandleSpeech(cClient& client, ByteReader& packet) {
  Speaker speaker = ReadSpeaker(packet, 14);
  if (packet.Failed()) return;
  speaker.name.resize(std::min(speaker.name.size(), kSpeechNameLength));
  packet.Seek(kSpeechTextStart);
  Speak(client, packet.Size() > kSpeechTextStart ? RestOfPacket(packet) : std::string(), speaker);
}

// 0xAE Unicode speech: the UCS-2 text from offset 48, which also goes to standard output.
void HandleUnicodeSpeech(cClient& client, ByteReader& packet) {
  const Speaker speaker = ReadSpeaker(packet, 18);
  if (packet.Failed()) return;
  const std::string text = LocalFromWire(packet.Here(), packet.Remaining());
  Speak(client, text, speaker);
  printf("%s: %s\n", speaker.name.c_str(), text.c_str());
}

// 0xC1 localised message: the message number at 14 and its arguments, tab-separated, from 48.
// Each pair of argument bytes makes one character, the later non-zero byte winning, so both
// orders of UCS-2 give the same ASCII.
void HandleLocalizedMessage(cClient& client, ByteReader& packet) {
  if (!USE_CLILOCS) return;
  const Speaker speaker = ReadSpeaker(packet, 18);
  packet.Seek(14);
  const int32_t number = packet.S32BE();
  if (packet.Failed()) return;
  const size_t bytes = packet.Size() > kArgumentsStart ? packet.Size() - kArgumentsStart : 0;
  std::string collapsed((bytes + 1) / 2, '\0');
  packet.Seek(kArgumentsStart);
  for (size_t i = 0; i < bytes; ++i) {
    if (const uint8_t byte = packet.Here()[i]) collapsed[i / 2] = char(byte);
  }
  collapsed.resize(strnlen(collapsed.c_str(), collapsed.size()));
  std::vector<std::string> arguments;
  SplitString(collapsed, "\t", arguments);
  const std::string message = pClilocLoader.GetMessageWithArguments(number, arguments);
  pLog.WriteString(message);
  Speak(client, message, speaker);
}

// 0xBF/0x22 damage: the number above the mobile that took it.
void HandleDamage(cClient& client, ByteReader& packet) {
  packet.Seek(6);
  Speaker speaker;
  speaker.serial = packet.U32BE();
  speaker.hue = kDamageHue;
  const int damage = packet.U8();
  if (packet.Failed()) return;
  Speak(client, std::to_string(damage), speaker);
}
