#include "granny/GrannySharedAnimations.h"

std::unique_ptr<cGrannyAnimation> cGrannySharedAnimations::MakeAnimation(const std::string& path) {
  auto entry = files_.find(path);
  std::shared_ptr<const cGrannyAnimationFile> file = entry == files_.end() ? nullptr : entry->second.lock();
  return std::make_unique<cGrannyAnimation>(file ? std::move(file) : Read(path));
}

// The entries of the files gone since are dropped first, so that the registry's table, which
// lives as long as the game's data, holds no more than the files alive.
std::shared_ptr<const cGrannyAnimationFile> cGrannySharedAnimations::Read(const std::string& path) {
  for (auto entry = files_.begin(); entry != files_.end();) {
    entry = entry->second.expired() ? files_.erase(entry) : std::next(entry);
  }
  auto file = std::make_shared<cGrannyAnimationFile>();
  file->Load(path);
  files_[path] = file;
  return file;
}
