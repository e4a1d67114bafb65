#pragma once

#include <string>
#include <vector>

namespace datawriter {

// quarn-datawriter gumpsheet OUTDIR: every gump of the demo as OUTDIR/gump_ID.png, all of them
// on OUTDIR/contact.png (borders put together, figures dressed) and the bitmap fonts on
// OUTDIR/fonts.png, for looking at the art.
int RunGumpSheetCommand(const std::vector<std::string>& args);

}  // namespace datawriter
