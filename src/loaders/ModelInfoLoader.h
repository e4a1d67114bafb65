#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// How a body is drawn: scaled on each axis, with an alpha (0..255), in a hue of its own in
// place of the character's (0: none), and as another body when it has no model (0: none).
struct ModelInfoEntry {
  int32_t body = 0;
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  int32_t alpha = 255;
  int32_t defaultHue = 0;
  int32_t altBody = 0;
};

// The entries of xml/ModelsInfo.xml by body, and the scale of the bodies it does not list.
class cModelInfoLoader {
 public:
  virtual ~cModelInfoLoader() = default;

  // Reads the file, first dropping what an earlier Init read. A file that cannot be read, or
  // has no MODELS element, only logs "Couldn't load ModelsInfo".
  void Init(const std::string& path = "xml/ModelsInfo.xml");
  // Empties the entries; the scale factor stays.
  void DeInit() { entries_.clear(); }
  // Null for a body without an entry.
  const ModelInfoEntry* GetModelInfo(int32_t body) const;
  float GetScaleFactor() const { return scaleFactor_; }

 private:
  std::map<int32_t, std::unique_ptr<ModelInfoEntry>> entries_;
  float scaleFactor_ = 1;
};

extern cModelInfoLoader pModelInfoLoader;
