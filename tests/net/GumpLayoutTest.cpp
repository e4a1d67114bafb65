// The layout language of server dialogs, read into commands.
#include <gtest/gtest.h>

#include <string>

#include "net/GumpLayout.h"

namespace {

// The commands as "word(a,b) word()".
std::string Commands(const std::string& layout) {
  std::string shown;
  for (const GumpCommand& command : ParseGumpLayout(layout)) {
    if (!shown.empty()) shown += ' ';
    shown += command.word + '(';
    for (size_t i = 0; i < command.arguments.size(); ++i) shown += (i ? "," : "") + std::to_string(command.arguments[i]);
    shown += ')';
  }
  return shown;
}

TEST(GumpLayout, ReadsEveryPieceAsAWordAndItsIntegers) {
  const struct {
    std::string layout, commands;
  } kCases[] = {
      {"{ page 0 }{ resizepic 0 0 5054 200 100 }{ button 10 10 4005 4007 1 0 7 }",
       "page(0) resizepic(0,0,5054,200,100) button(10,10,4005,4007,1,0,7)"},
      // Only A to Z are lowered.
      {"{BUTTON 10 10 4005 4007 0 2 0}{Text\xC0X 1}", "button(10,10,4005,4007,0,2,0) text\xC0x(1)"},
      // Blank pieces give nothing; text outside the braces is a piece too.
      {"{ }{}\t{\r\n}page 2{gumppic 1 2 3}", "page(2) gumppic(1,2,3)"},
      {"", ""},
      // Missing arguments are simply absent, extra ones are kept.
      {"{gumppic 5}{group}{page 1 2 3 4 5 6 7 8 9 10 11 12}", "gumppic(5) group() page(1,2,3,4,5,6,7,8,9,10,11,12)"},
      {"{frobnicate -1 +2}", "frobnicate(-1,2)"},
      // Beyond 32 bits a number is held to the range.
      {"{text 99999999999999999999 -99999999999999999999 2147483647 -2147483648 2147483648}",
       "text(2147483647,-2147483648,2147483647,-2147483648,2147483647)"},
      // A token that is no number ends the arguments.
      {"{text 1 x 2}{text 10x 20}{text - 5}{text 3 -}", "text(1) text(10) text() text(3)"},
      // Braces cut wherever they stand.
      {"{text 1 {2 9} 3}", "text(1) 2(9) 3()"},
      // The layout ends at its zero byte.
      {std::string("{page 1}\0{page 2}", 17), "page(1)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Commands(c.layout), c.commands) << c.layout;
}

TEST(GumpLayout, AMissingArgumentReadsZero) {
  const GumpCommand command = ParseGumpLayout("{tilepic 7}").at(0);
  EXPECT_EQ(command.Arg(0), 7);
  EXPECT_EQ(command.Arg(1), 0);
  EXPECT_EQ(command.Arg(100), 0);
}

}  // namespace
