/*
 * Splits a text at its angle brackets into tokens and feeds them one by one to a reader, which
 * looks each up in the tag tables. A token found there may change the state of the current run or
 * end a line; other tokens are added to the run's text. Before a state change the collected text
 * goes to the label as a finished run, so each run has one colour, style and alignment. Finish has
 * to come last, or text after the last tag would be lost.
 */
#include "gui/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Logger.h"
#include "gui/MultiLabel.h"
#include "loaders/Color16.h"

namespace GUI {

namespace {

enum class TagAction { kCentre, kEndAlign, kRight, kStyleOn, kStyleOff, kBreak, kBaseFont, kEndBaseFont, kIgnore };

struct Tag {
  const char* token;
  TagAction action;
  // Style bits to set or clear; read only for kStyleOn and kStyleOff.
  int32_t style;
};

// Matched whole and case as written: only these two spellings of each tag are known.
const Tag kTags[] = {
    {"CENTER", TagAction::kCentre, 0},          {"DIV ALIGN=CENTER", TagAction::kCentre, 0},
    {"center", TagAction::kCentre, 0},          {"div align=center", TagAction::kCentre, 0},
    {"/CENTER", TagAction::kEndAlign, 0},       {"/DIV", TagAction::kEndAlign, 0},
    {"/center", TagAction::kEndAlign, 0},       {"/div", TagAction::kEndAlign, 0},
    {"DIV ALIGN=RIGHT", TagAction::kRight, 0},  {"div align=right", TagAction::kRight, 0},
    {"U", TagAction::kStyleOn, HtmlRun::kUnderline},   {"u", TagAction::kStyleOn, HtmlRun::kUnderline},
    {"/U", TagAction::kStyleOff, HtmlRun::kUnderline}, {"/u", TagAction::kStyleOff, HtmlRun::kUnderline},
    {"I", TagAction::kStyleOn, HtmlRun::kItalic},      {"i", TagAction::kStyleOn, HtmlRun::kItalic},
    {"/I", TagAction::kStyleOff, HtmlRun::kItalic},    {"/i", TagAction::kStyleOff, HtmlRun::kItalic},
    {"B", TagAction::kStyleOn, HtmlRun::kBold},        {"b", TagAction::kStyleOn, HtmlRun::kBold},
    {"STRONG", TagAction::kStyleOn, HtmlRun::kBold},   {"strong", TagAction::kStyleOn, HtmlRun::kBold},
    {"/B", TagAction::kStyleOff, HtmlRun::kBold},      {"/b", TagAction::kStyleOff, HtmlRun::kBold},
    {"/STRONG", TagAction::kStyleOff, HtmlRun::kBold}, {"/strong", TagAction::kStyleOff, HtmlRun::kBold},
    {"/BASEFONT", TagAction::kEndBaseFont, 0},  {"/basefont", TagAction::kEndBaseFont, 0},
    {"BR", TagAction::kBreak, 0},               {"br", TagAction::kBreak, 0},
    {"DIV ALIGN=LEFT", TagAction::kIgnore, 0},  {"div align=left", TagAction::kIgnore, 0},
    {"IMG", TagAction::kIgnore, 0},             {"img", TagAction::kIgnore, 0},
    {"BODY", TagAction::kIgnore, 0},            {"body", TagAction::kIgnore, 0},
    {"/BODY", TagAction::kIgnore, 0},           {"/body", TagAction::kIgnore, 0},
    {"/A", TagAction::kIgnore, 0},              {"/a", TagAction::kIgnore, 0},
};

// Tags known by how they begin.
const Tag kPrefixTags[] = {
    {"BASEFONT COLOR=", TagAction::kBaseFont, 0},
    {"basefont color=", TagAction::kBaseFont, 0},
    {"!--", TagAction::kIgnore, 0},
    {"a href", TagAction::kIgnore, 0},
    {"A HREF", TagAction::kIgnore, 0},
};

// Where the colour's three pairs of hexadecimal digits begin in a BASEFONT token; the
// character before them, normally '#', is skipped whatever it is.
constexpr size_t kColourPairs[3] = {16, 18, 20};

const Tag* FindTag(const std::string& token) {
  for (const Tag& tag : kTags) {
    if (token == tag.token) return &tag;
  }
  // A token shorter than the prefix compares unequal, so it stays text.
  for (const Tag& tag : kPrefixTags) {
    if (token.compare(0, strlen(tag.token), tag.token) == 0) return &tag;
  }
  return nullptr;
}

// The leading hexadecimal digits of the two characters at `at`, as far as the token reaches;
// none give 0.
int32_t HexPair(const std::string& token, size_t at) {
  int32_t value = 0;
  for (size_t i = at; i < std::min(at + 2, token.size()); ++i) {
    const unsigned char digit = static_cast<unsigned char>(token[i]);
    if (!isxdigit(digit)) break;
    // Example: "8F" gives 8, then 8 * 16 + 15 = 143. A lone "8" gives 8.
    value = value * 16 + (isdigit(digit) ? digit - '0' : tolower(digit) - 'a' + 10);
  }
  return value;
}

// Walks the tokens, keeping the run that text is added to.
class HtmlReader {
 public:
  HtmlReader(uint16_t colour, cMultiLabel& label) : label_(label) {
    const uint32_t rgba = Color16To32(colour);
    run_.red = int32_t(rgba & 0xFF);
    run_.green = int32_t((rgba >> 8) & 0xFF);
    run_.blue = int32_t((rgba >> 16) & 0xFF);
  }

  void Read(const std::string& token) {
    const Tag* tag = FindTag(token);
    if (!tag) {
      run_.text += token;
      return;
    }
    // Returns before the flush, so an ignored tag does not split the text around it: "a<img>b"
    // stays one run "ab".
    if (tag->action == TagAction::kIgnore) return;
    // The text collected so far belongs to the old state and has to leave before the state
    // changes; for a break it has to be in the line before that is committed.
    Flush();
    switch (tag->action) {
      case TagAction::kCentre:
        run_.align = 1;
        break;
      case TagAction::kEndAlign:
        run_.align = 0;
        break;
      case TagAction::kRight:
        run_.align = 2;
        break;
      case TagAction::kStyleOn:
        run_.style |= tag->style;
        break;
      case TagAction::kStyleOff:
        run_.style &= ~tag->style;
        break;
      case TagAction::kBreak:
        label_.CommitLine();
        break;
      case TagAction::kBaseFont:
        // One level is saved: a second BASEFONT before the end tag overwrites the first colour.
        saved_ = run_;
        // In "BASEFONT COLOR=#FF8000" the '#' is at index 15, so the pairs FF, 80 and 00 give 255,
        // 128 and 0.
        run_.red = HexPair(token, kColourPairs[0]);
        run_.green = HexPair(token, kColourPairs[1]);
        run_.blue = HexPair(token, kColourPairs[2]);
        break;
      case TagAction::kEndBaseFont:
        // Only the colour is put back, so style or alignment changes made since the BASEFONT stay
        // in force.
        run_.red = saved_.red;
        run_.green = saved_.green;
        run_.blue = saved_.blue;
        break;
      case TagAction::kIgnore:
        break;
    }
  }

  void Finish() {
    Flush();
    label_.CommitLine();
  }

 private:
  void Flush() {
    // Adjacent tags leave no text between them; skipping here keeps empty runs out of the label.
    if (run_.text.empty()) return;
    label_.AddRun(run_);
    // Only the text is cleared; colour, style and alignment carry over to the next run.
    run_.text.clear();
  }

  cMultiLabel& label_;
  HtmlRun run_;
  HtmlRun saved_;  // only its colour counts: black until a BASEFONT saves one
};

}  // namespace

bool ParseHtml(uint16_t colour, const std::string& text, cMultiLabel& label) {
  if (text.empty()) return false;
  pLog.WriteString(text);
  std::string plain = text;
  // The tag tables hold attributes without quotes, so DIV ALIGN="CENTER" matches only after this.
  // Quotes in the visible text go too.
  plain.erase(std::remove(plain.begin(), plain.end(), '"'), plain.end());
  pLog.WriteString(plain);

  HtmlReader reader(colour, label);
  size_t start = 0;
  while (start < plain.size()) {
    const size_t end = std::min(plain.find_first_of("<>", start), plain.size());
    if (end > start) reader.Read(plain.substr(start, end - start));
    // Steps over the bracket. "Hi<BR>you" gives "Hi" from 0 to 2, "BR" from 3 to 5 and "you" from
    // 6 to 9; start is then 10, which ends the loop.
    start = end + 1;
  }
  reader.Finish();
  return true;
}

}  // namespace GUI
