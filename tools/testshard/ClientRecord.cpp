/*
 * Turns the client's packets into one-line text records and reads such lines back. RecordLine
 * finds the packet's id in a table of decoders, which append name=value fields to a Line by byte
 * offset; other packets are kept as hex. RecordFile writes the lines to a file, and ReadRecord has
 * ParseRecordLine split them into entries again. Quoted and Unquote must agree on the escapes, as
 * a text value may hold spaces and quotes that would otherwise end it early.
 */
#include "testshard/ClientRecord.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include "testshard/ClientFields.h"

namespace testshard {

namespace {

// The top bit of a double click's serial is a flag and is masked out of the serial.
constexpr uint32_t kPaperdollRequest = 0x80000000;
constexpr uint8_t kRunning = 0x80;

// A record line under way: the fields in the order they are added.
class Line {
 public:
  // Starts the line with the id in hex, the length and the name, as in 73 2 ping.
  Line(const ClientPacket& packet, const char* name) : bytes_(packet.bytes) {
    char head[16];
    snprintf(head, sizeof(head), "%02X %zu ", packet.Id(), bytes_.size());
    text_ = head;
    text_ += name;
  }

  Line& Number(const char* name, long value) { return Field(name, std::to_string(value)); }
  Line& U8(const char* name, size_t at) { return Number(name, U8At(bytes_, at)); }
  Line& U16(const char* name, size_t at) { return Number(name, U16At(bytes_, at)); }
  Line& U32(const char* name, size_t at) { return Number(name, long(U32At(bytes_, at))); }
  Line& Serial(const char* name, uint32_t serial) {
    char hex[12];
    snprintf(hex, sizeof(hex), "0x%08X", serial);
    return Field(name, hex);
  }
  Line& SerialAt(const char* name, size_t at) { return Serial(name, U32At(bytes_, at)); }
  Line& Text(const char* name, const std::u16string& text) { return Field(name, Quoted(text)); }
  Line& TextAt(const char* name, size_t at, size_t width) {
    // A byte field's letters are the bytes themselves: one above 0x7F is that unit, not a sign.
    std::u16string text;
    // The qualified name reaches the function of ClientFields.h, which this method hides.
    for (char byte : testshard::TextAt(bytes_, at, width)) text += char16_t(uint8_t(byte));
    return Text(name, text);
  }
  // The entries of a vendor request from `at` on: serial and amount, `skip` bytes before each.
  Line& Entries(size_t at, size_t skip) {
    std::string entries;
    // Takes whole entries of six bytes and drops a cut-off last one. With at 8 and skip 1 they are
    // read at 9, 16, 23 and so on.
    for (size_t i = at + skip; i + 6 <= bytes_.size(); i += skip + 6) {
      if (!entries.empty()) entries += ",";
      char entry[24];
      snprintf(entry, sizeof(entry), "0x%08X:%u", U32At(bytes_, i), unsigned(U16At(bytes_, i + 4)));
      entries += entry;
    }
    return Field("items", entries);
  }
  Line& Hex(const char* name, size_t from) {
    std::string hex;
    char pair[3];
    for (size_t i = from; i < bytes_.size(); ++i) {
      snprintf(pair, sizeof(pair), "%02X", bytes_[i]);
      hex += pair;
    }
    return Field(name, hex);
  }
  const Bytes& Packet() const { return bytes_; }
  std::string Done() const { return text_; }

  // The other field methods end here. The value goes in as it is, so one that may hold a space has
  // to be quoted first, or ParseRecordLine would cut it there.
  Line& Field(const char* name, const std::string& value) {
    text_ += ' ';
    text_ += name;
    text_ += '=';
    text_ += value;
    return *this;
  }

 private:
  static std::string Quoted(const std::u16string& text) {
    std::string quoted = "\"";
    for (char16_t unit : text) {
      char escape[8];
      if (unit == '"' || unit == '\\') {
        quoted += '\\';
        quoted += char(unit);
      } else if (unit >= 0x20 && unit < 0x7F) {
        quoted += char(unit);
      } else {
        // The fixed number of digits tells Unquote where the escape ends, even if the next letter
        // could be a digit too.
        snprintf(escape, sizeof(escape), unit < 0x100 ? "\\x%02X" : "\\u%04X", unsigned(unit));
        quoted += escape;
      }
    }
    return quoted + "\"";
  }

  // A reference, so the packet must outlive the Line.
  const Bytes& bytes_;
  std::string text_;
};

using Decoder = std::function<void(Line&)>;

// RecordLine picks the row by id, puts name in the head and lets fields append the rest.
struct Decoded {
  uint8_t id;
  const char* name;
  Decoder fields;
};

// The client's packets by the fields that a test of a session looks at. The password fields of
// the account login 0x80, the game login 0x91 and the character choice 0x5D are not among them.
const Decoded kDecoded[] = {
    {0x00, "create_character",
     [](Line& l) {
       std::string skills;
       // Three byte pairs, at 74, 76 and 78: the bytes 1 50 2 30 3 20 read as 1:50,2:30,3:20.
       for (size_t at = 74; at < 80; at += 2) {
         if (!skills.empty()) skills += ",";
         skills += std::to_string(U8At(l.Packet(), at)) + ":" + std::to_string(U8At(l.Packet(), at + 1));
       }
       l.TextAt("name", 10, 30).U8("female", 70).U8("strength", 71).U8("dexterity", 72).U8("intelligence", 73);
       l.Field("skills", skills);
       l.U16("skin", 80).U16("hair", 82).U16("hairhue", 84).U16("beard", 86).U16("beardhue", 88);
       l.U16("city", 90).U16("slot", 94).U16("shirthue", 100).U16("pantshue", 102);
     }},
    {0x02, "walk",
     [](Line& l) {
       const uint8_t direction = U8At(l.Packet(), 1);
       // The low three bits are the direction: 0x83 reads as direction 3 with run 1.
       l.Number("direction", direction & 7).Number("run", (direction & kRunning) != 0).U8("sequence", 2);
     }},
    {0x05, "attack", [](Line& l) { l.SerialAt("serial", 1); }},
    {0x06, "double_click",
     [](Line& l) {
       const uint32_t serial = U32At(l.Packet(), 1);
       // 0x80000005 reads as serial 0x00000005 with paperdoll 1.
       l.Serial("serial", serial & ~kPaperdollRequest).Number("paperdoll", (serial & kPaperdollRequest) != 0);
     }},
    {0x07, "pick_up", [](Line& l) { l.SerialAt("serial", 1).U16("amount", 5); }},
    {0x08, "drop",
     [](Line& l) {
       // The z byte is signed: 0xFB reads as -5.
       l.SerialAt("serial", 1)
           .U16("x", 5)
           .U16("y", 7)
           .Number("z", int8_t(U8At(l.Packet(), 9)))
           .SerialAt("container", 10);
     }},
    {0x09, "single_click", [](Line& l) { l.SerialAt("serial", 1); }},
    {0x12, "action", [](Line& l) { l.U8("type", 3).TextAt("text", 4, l.Packet().size()); }},
    {0x13, "wear", [](Line& l) { l.SerialAt("serial", 1).U8("layer", 5).SerialAt("mobile", 6); }},
    {0x22, "resync", [](Line& l) { l.U8("sequence", 1); }},
    {0x34, "status_request", [](Line& l) { l.U8("type", 5).SerialAt("serial", 6); }},
    {0x3A, "skill_lock", [](Line& l) { l.U16("skill", 3).U8("lock", 5); }},
    {0x3B, "buy", [](Line& l) { l.SerialAt("vendor", 3).U8("flag", 7).Entries(8, 1); }},
    {0x5D, "play_character", [](Line& l) { l.TextAt("name", 5, 30).U32("slot", 65); }},
    {0x6C, "target", [](Line& l) { l.U8("type", 1).SerialAt("cursor", 2).SerialAt("serial", 7); }},
    {0x6F, "trade", [](Line& l) { l.U8("action", 3).SerialAt("box", 4).U32("check1", 8).U32("check2", 12); }},
    {0x72, "war_mode", [](Line& l) { l.U8("on", 1); }},
    {0x73, "ping", [](Line& l) { l.U8("value", 1); }},
    {0x75, "rename", [](Line& l) { l.SerialAt("serial", 1).TextAt("name", 5, 30); }},
    {0x7D, "menu_choice", [](Line& l) { l.SerialAt("dialog", 1).U16("menu", 5).U16("index", 7).U16("art", 9); }},
    {0x80, "account_login", [](Line& l) { l.TextAt("account", 1, 30); }},
    {0x83, "delete_character", [](Line& l) { l.U32("slot", 31); }},
    {0x91, "game_login", [](Line& l) { l.SerialAt("key", 1).TextAt("account", 5, 30); }},
    {0x95, "dye", [](Line& l) { l.SerialAt("serial", 1).U16("art", 5).U16("hue", 7); }},
    {0x9F, "sell", [](Line& l) { l.SerialAt("vendor", 3).U16("count", 7).Entries(9, 0); }},
    {0xA0, "select_shard", [](Line& l) { l.U16("index", 1); }},
    {0xAD, "speech",
     [](Line& l) {
       l.U8("mode", 3).U16("hue", 4).U16("font", 6).TextAt("language", 8, 4).Text("text", Ucs2At(l.Packet(), 12));
     }},
    {0xB1, "gump_reply", [](Line& l) { l.SerialAt("serial", 3).U32("gump", 7).U32("button", 11).U32("switches", 15); }},
    {0xBD, "client_version", [](Line& l) { l.TextAt("version", 3, l.Packet().size()); }},
    {0xBF, "extended", [](Line& l) { l.U16("subcommand", 3).Hex("data", 5); }},
};

}  // namespace

std::string RecordLine(const ClientPacket& packet) {
  for (const Decoded& decoded : kDecoded) {
    if (decoded.id != packet.Id()) continue;
    Line line(packet, decoded.name);
    decoded.fields(line);
    return line.Done();
  }
  // No row has this id, so all the bytes are kept, from the first on.
  Line line(packet, "packet");
  line.Hex("bytes", 0);
  return line.Done();
}

bool RecordFile::Open(const std::string& path) {
  // Mode w empties a file that exists already.
  file_ = fopen(path.c_str(), "w");
  return file_ != nullptr;
}

RecordFile::~RecordFile() {
  if (file_) fclose(file_);
}

void RecordFile::Write(const ClientPacket& packet) {
  // Without an open file the packet is dropped silently, so callers need no check.
  if (!file_) return;
  fprintf(file_, "%s\n", RecordLine(packet).c_str());
  // Hands each line over at once: a reader sees it while the file is still open, and a later crash
  // of this process does not lose it.
  fflush(file_);
}

namespace {

// A quoted text from `at` (its opening quote) on, unescaped into UTF-8; `at` moves past it.
bool Unquote(const std::string& line, size_t& at, std::string* text) {
  // The reverse of Quoted. It fails on a missing closing quote, an unknown escape or bad digits,
  // and text may then hold part of the value.
  for (++at; at < line.size(); ++at) {
    char c = line[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      *text += c;
      continue;
    }
    if (++at == line.size()) return false;
    c = line[at];
    if (c == '"' || c == '\\') {
      *text += c;
      continue;
    }
    const size_t digits = c == 'x' ? 2 : c == 'u' ? 4 : 0;
    // at stands on the x or u here, so the last digit is at at + digits and must lie inside the
    // line.
    if (digits == 0 || at + digits >= line.size()) return false;
    const std::string hex = line.substr(at + 1, digits);
    // std::stoul would take a sign or leading spaces and throws when it finds no number, so the
    // digits are checked first.
    if (hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return false;
    const unsigned unit = unsigned(std::stoul(hex, nullptr, 16));
    // Encodes the unit in one to three bytes: 0xE9 gives C3 A9, 0x20AC gives E2 82 AC.
    if (unit < 0x80) {
      *text += char(unit);
    } else if (unit < 0x800) {
      *text += char(0xC0 | unit >> 6);
      *text += char(0x80 | (unit & 0x3F));
    } else {
      *text += char(0xE0 | unit >> 12);
      *text += char(0x80 | (unit >> 6 & 0x3F));
      *text += char(0x80 | (unit & 0x3F));
    }
    // Stops on the last digit; the loop's own step moves past it.
    at += digits;
  }
  return false;
}

}  // namespace

// The fields gather in a local entry that is moved out at the end, so a false result leaves the
// caller's entry as it was.
bool ParseRecordLine(const std::string& line, RecordEntry* entry) {
  std::istringstream head(line);
  std::string id;
  RecordEntry read;
  if (!(head >> id >> read.length >> read.name) || id.size() != 2 || !isxdigit(uint8_t(id[0])) ||
      !isxdigit(uint8_t(id[1]))) {
    return false;
  }
  read.id = int(std::stoul(id, nullptr, 16));
  // A line without fields is read to its end, where tellg would return -1, so the line's length
  // stands in.
  size_t at = head.eof() ? line.size() : size_t(head.tellg());
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    const size_t equals = line.find('=', at);
    // A field needs an equals sign and a name in front of it.
    if (equals == std::string::npos || equals == at) return false;
    const std::string name = line.substr(at, equals - at);
    std::string value;
    at = equals + 1;
    if (at < line.size() && line[at] == '"') {
      if (!Unquote(line, at, &value)) return false;
    } else {
      // The last field has no space after it; the minimum turns npos into the line's length. An
      // empty value, as in data=, is allowed.
      const size_t end = std::min(line.find(' ', at), line.size());
      value = line.substr(at, end - at);
      at = end;
    }
    // A name that occurs twice keeps its last value.
    read.fields[name] = value;
  }
  *entry = std::move(read);
  return true;
}

bool ReadRecord(const std::string& path, std::vector<RecordEntry>* entries, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  // Cleared after the file has opened, so a failed open leaves the old entries. A bad line further
  // on leaves those read before it.
  entries->clear();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    RecordEntry entry;
    // An empty line is refused too, since it has no id. Lines count from 1 in the message.
    if (!ParseRecordLine(line, &entry)) {
      *error = path + ":" + std::to_string(number) + ": not a packet: " + line;
      return false;
    }
    entries->push_back(std::move(entry));
  }
  return true;
}

}  // namespace testshard
