/*
 * Paints the demo's gumps in six parts at the same time and joins them into one list sorted by id.
 * The lettering is made before any thread starts, because two of the parts read it.
 */
#include "datawriter/DemoGumps.h"

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>

#include "datawriter/DemoArt.h"

namespace datawriter {

namespace demoart {

// Cuts a square picture into the nine pieces, numbered row by row: 48 wide with corner 16 gives
// starts 0, 16 and 32, and the bottom edge is first + 7. The width serves for the rows too, so the
// picture must be as high as it is wide.
void AddNinePiece(Gumps& gumps, int first, const Canvas& square, int corner) {
  int inner = square.Width() - 2 * corner;
  const int starts[3] = {0, corner, corner + inner}, sizes[3] = {corner, inner, corner};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      Add(gumps, first + row * 3 + column, square.Crop(starts[column], starts[row], sizes[column], sizes[row]));
}

}  // namespace demoart

bool MakeDemoGumps(std::vector<IdImage>& gumps, std::string& error) {
  demoart::Letters letters;
  if (!demoart::LetterTheArt(letters, error)) return false;
  const std::function<void(demoart::Gumps&)> kParts[] = {
      demoart::AddBorders, demoart::AddControls, demoart::AddContainers, demoart::AddFigures,
      [&letters](demoart::Gumps& some) { demoart::AddBackdrop(some, letters); },
      [&letters](demoart::Gumps& some) { demoart::AddWindows(some, letters); }};
  std::vector<std::future<demoart::Gumps>> painted;  // side by side, each part on a thread
  for (const auto& part : kParts) {
    // Each thread fills a list of its own, so no lock is needed. The captured parts and letters
    // outlive the threads, since the futures are destroyed first and wait for them.
    painted.push_back(std::async(std::launch::async, [&part] {
      demoart::Gumps some;
      part(some);
      return some;
    }));
  }
  gumps.clear();
  for (std::future<demoart::Gumps>& part : painted) {
    demoart::Gumps some = part.get();
    std::move(some.begin(), some.end(), std::back_inserter(gumps));
  }
  std::sort(gumps.begin(), gumps.end(), [](const IdImage& a, const IdImage& b) { return a.id < b.id; });
  return true;
}

}  // namespace datawriter
