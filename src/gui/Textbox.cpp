/*
 * Keeps labels in the order they were added and places them anew on each draw. Expired labels are
 * removed first, so that they take no room when the remaining heights are summed to find the top
 * of the stack.
 */
#include "gui/Textbox.h"

#include <algorithm>

#include "Ticks.h"

namespace GUI {

namespace {

constexpr uint8_t kMessageFont = 3;

bool IsAlive(const Label& label, uint32_t now) {
  // The unsigned difference survives a wrap of the tick counter: created at 0xFFFFFFF0 and drawn
  // at 0x10 is an age of 32.
  return label.GetLifetime() == 0 || now - label.GetCreatedTick() <= label.GetLifetime();
}

}  // namespace

void Textbox::AddMessage(const char* text, uint32_t lifetime, uint32_t hue) {
  auto label = std::make_unique<Label>(text, 0, 0, 0, kMessageFont);
  if (hue & 0xFFFF) label->SetHue(uint16_t(hue));
  label->SetLifetime(lifetime);
  messages_.push_back(std::move(label));
}

void Textbox::Draw(GumpCache& cache) {
  Control::Draw(cache);
  const uint32_t now = GetTicks();
  // An expired message would never be drawn again; letting it go frees its text image.
  messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                 [now](const std::unique_ptr<Label>& label) { return !IsAlive(*label, now); }),
                  messages_.end());
  // With y at 100 and heights 20 and 30, the labels land at 50 and 70.
  int32_t top = y;
  for (const auto& label : messages_) top -= label->GetElement().height;
  for (const auto& label : messages_) {
    label->x = x;
    label->y = top;
    label->Draw(cache);
    top += label->GetElement().height;
  }
}

}  // namespace GUI
