/*
 * Fills a table of drawing settings by body from XML, with a general scale factor beside it. The
 * old entries go first, so a failed load leaves the table empty and lookups return null. Pointers
 * from the lookup last until the table is next cleared.
 */
#include "loaders/ModelInfoLoader.h"

#include "Logger.h"
#include "xml.h"

void cModelInfoLoader::Init(const std::string& path) {
  DeInit();
  XML::Parser parser;
  XML::Node* models = parser.LoadElement(path, "MODELS");
  if (!models) {
    pLog.Write("Couldn't load ModelsInfo");
    return;
  }
  // The current factor is passed as the default, so a file without this element keeps the value of
  // an earlier load.
  scaleFactor_ = models->FindFloat("SCALE_FACTOR", scaleFactor_);
  for (int i = 0; XML::Node* model = models->FindNode("MODEL", i); ++i) {
    auto entry = std::make_unique<ModelInfoEntry>();
    entry->body = model->FindInteger("ID");
    // A missing scale of 1 and alpha of 255 leave the body's size and opacity unchanged.
    entry->scaleX = model->FindFloat("SCALE_X", 1);
    entry->scaleY = model->FindFloat("SCALE_Y", 1);
    entry->scaleZ = model->FindFloat("SCALE_Z", 1);
    entry->alpha = model->FindInteger("ALPHA", 255);
    entry->defaultHue = model->FindInteger("DEFAULT_HUE");
    entry->altBody = model->FindInteger("ALT_BODY");
    entries_.emplace(entry->body, std::move(entry));  // the first entry of a body stays
  }
}

const ModelInfoEntry* cModelInfoLoader::GetModelInfo(int32_t body) const {
  auto found = entries_.find(body);
  return found == entries_.end() ? nullptr : found->second.get();
}
