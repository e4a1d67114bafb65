#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The localised message tables (cliloc.enu and the configured language) by message number,
// the texts converted to the locale's character set.
class cClilocLoader {
 public:
  virtual ~cClilocLoader() = default;

  // Empties the table and reads prefix + "cliloc.enu", then, when CLILOC_LANGUAGE is not "enu",
  // prefix + "cliloc." + CLILOC_LANGUAGE over it. Both are tried even when the first is missing.
  // A missing language file over a loaded English table is only logged: USE_CLILOCS stays on.
  void Init(const std::string& prefix);
  // Reads one table into the map; a missing file logs "Warning: Couldn't open cliloc file",
  // switches USE_CLILOCS off and gives false.
  bool LoadFile(const std::string& path);
  // Reads the bytes of one table into the map.
  void Read(const std::vector<uint8_t>& bytes);
  void DeInit() { messages_.clear(); }

  // The text of a message, empty when the number is unknown.
  std::string GetMessage(int32_t number) const;
  // The message with its placeholders (~1_NAME~) replaced by the arguments in order; an
  // argument "#n" stands for the text of message n. Placeholders beyond the arguments keep
  // their own text. The result is a ready text, never a format.
  std::string GetMessageWithArguments(int32_t number, const std::vector<std::string>& arguments) const;

 private:
  // Reads one table into the map; false when the file cannot be read.
  bool ReadFile(const std::string& path);

  std::map<int32_t, std::string> messages_;
};

extern cClilocLoader pClilocLoader;
