#pragma once

#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "granny/GrannyAnimation.h"

// The animation files of the models that share them (every model of the registry, or the parts
// of one body, or one model alone), by path: a file is read when the first animation of it is
// made and lives as long as one of its animations does, so the models that play an action read
// its file once between them. A file that fails to read is shared as it is, and not read again
// while an animation of it lives; once all have gone (the models' FreeData), the next animation
// of it reads it again.
class cGrannySharedAnimations {
 public:
  // A new animation of the file at the path, not yet bound to a model.
  std::unique_ptr<cGrannyAnimation> MakeAnimation(const std::string& path);

 private:
  std::shared_ptr<const cGrannyAnimationFile> Read(const std::string& path);

  std::map<std::string, std::weak_ptr<const cGrannyAnimationFile>> files_;
};
