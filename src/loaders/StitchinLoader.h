#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What wearing an item model does to the body under it: the body parts it covers (by part
// index of the assembled body: ears, face, feet, hands, head, lower legs, neck, upper torso,
// torso, upper arms, upper legs, forearms, pelvis; 1 for covered), the models it hides and the
// models it puts in place of others.
struct StitchinEntry {
  int32_t modelId = 0;
  std::array<int32_t, 13> covered{};
  std::vector<int32_t> remove;
  std::map<int32_t, int32_t> replace;
};

// The stitch definitions of stitchin.def by model id.
class cStitchinLoader {
 public:
  virtual ~cStitchinLoader() = default;

  // Reads the file, first dropping what an earlier Init read; throws cException "Could not load
  // stitchin.def: " + the path when it cannot be opened.
  void Init(const std::string& path);
  // Reads the definitions of a text; what it defines replaces the entries of the same ids.
  void Read(std::istream& text);
  void DeInit() { entries_.clear(); }
  // Null for a model without a definition.
  const StitchinEntry* GetEntry(int32_t modelId) const;

 private:
  std::map<int32_t, std::unique_ptr<StitchinEntry>> entries_;
};

extern cStitchinLoader pStitchinLoader;
