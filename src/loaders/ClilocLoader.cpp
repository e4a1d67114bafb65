#include "loaders/ClilocLoader.h"

#include <cstdlib>
#include <memory>

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Config.h"
#include "Logger.h"
#include "UnicodeText.h"

namespace {

constexpr size_t kHeaderBytes = 6;

// The longest prefix of at most limit bytes that does not end inside a UTF-8 sequence, so that
// a text too long for the conversion is cut rather than dropped.
size_t WholeUtf8Prefix(const uint8_t* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t cut = limit;
  while (cut > 0 && (text[cut] & 0xC0) == 0x80) --cut;
  return cut;
}

// UTF-8 to the locale's character set through UCS-2; false when it cannot be converted.
bool ToLocal(const uint8_t* text, size_t length, cUnicodeText* unicode, std::string& out) {
  size_t taken = WholeUtf8Prefix(text, length, cUnicodeText::kMaxCharacters);
  if (taken == 0) return false;
  unicode->SetLocal(reinterpret_cast<const char*>(text), static_cast<int>(taken), false, "UTF-8");
  if (unicode->Length() == 0 || !unicode->UnicodeToLocal("", false)) return false;
  out = unicode->Local();
  return true;
}

bool IsPlaceholder(const std::string& piece) {
  return piece.size() >= 2 && piece[0] >= '0' && piece[0] <= '9' && piece[1] == '_';
}

}  // namespace

void cClilocLoader::Init(const std::string& prefix) {
  DeInit();
  bool english = LoadFile(prefix + "cliloc.enu");
  if (CLILOC_LANGUAGE == "enu") return;
  std::string path = prefix + "cliloc." + CLILOC_LANGUAGE;
  if (!english) {
    LoadFile(path);
  } else if (!ReadFile(path)) {
    // The English table still answers every number the server sends.
    pLog.Write("Warning: Couldn't open cliloc file of the language %s, the English messages are shown",
               CLILOC_LANGUAGE.c_str());
  }
}

bool cClilocLoader::LoadFile(const std::string& path) {
  if (ReadFile(path)) return true;
  pLog.Write("Warning: Couldn't open cliloc file");
  USE_CLILOCS = 0;
  return false;
}

bool cClilocLoader::ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) return false;
  Read(bytes);
  return true;
}

void cClilocLoader::Read(const std::vector<uint8_t>& bytes) {
  ByteReader reader(bytes);
  reader.Skip(kHeaderBytes);
  auto unicode = std::make_unique<cUnicodeText>();  // too large for the stack, reused for every text
  while (reader.Remaining() > 0) {
    size_t start = reader.Pos();
    int32_t number = reader.S32();
    reader.Skip(1);
    uint16_t length = reader.U16();
    if (reader.Failed() || !reader.Has(length)) {
      pLog.Write("Cliloc record at byte %zu runs past the end of its file", start);
      return;
    }
    const uint8_t* text = reader.Here();
    reader.Skip(length);
    std::string local;
    if (length > 0 && ToLocal(text, length, unicode.get(), local) && !local.empty()) messages_[number] = local;
  }
}

std::string cClilocLoader::GetMessage(int32_t number) const {
  auto found = messages_.find(number);
  return found == messages_.end() ? std::string() : found->second;
}

std::string cClilocLoader::GetMessageWithArguments(int32_t number, const std::vector<std::string>& arguments) const {
  std::string message = GetMessage(number);
  std::string result;
  size_t next = 0;
  // The pieces are the runs of characters other than '~'; empty runs disappear.
  for (size_t start = message.find_first_not_of('~'); start != std::string::npos;) {
    size_t end = message.find('~', start);
    std::string piece = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (IsPlaceholder(piece) && next < arguments.size()) {
      const std::string& argument = arguments[next++];
      piece = argument.size() > 0 && argument[0] == '#' ? GetMessage(static_cast<int32_t>(strtol(argument.c_str() + 1, nullptr, 10))) : argument;
    }
    result += piece;
    start = end == std::string::npos ? end : message.find_first_not_of('~', end);
  }
  return result;
}
