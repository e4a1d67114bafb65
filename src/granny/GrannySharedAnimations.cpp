#include "granny/GrannySharedAnimations.h"

std::unique_ptr<cGrannyAnimation> cGrannySharedAnimations::MakeAnimation(const std::string& path) {
  std::weak_ptr<const cGrannyAnimationFile>& entry = files_[path];
  std::shared_ptr<const cGrannyAnimationFile> file = entry.lock();
  if (!file) {
    auto read = std::make_shared<cGrannyAnimationFile>();
    read->Load(path);
    file = read;
    entry = file;
  }
  return std::make_unique<cGrannyAnimation>(std::move(file));
}
