#pragma once

#include "renderer/3d/SceneMaker.h"

#include <vector>

namespace testsupport {

// The scene's batches drawn the way the renderer drew them before runs of one texture became one
// call: a triangle strip per batch, the texture bound where it changes. The reference that the
// tests compare the renderer's images with and that the benchmarks time it against.
void DrawStripPerBatch(const SceneMaker& scene, const std::vector<SceneBatch>& batches);

}  // namespace testsupport
