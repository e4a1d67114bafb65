#pragma once

#include "datawriter/GrannyModel.h"

namespace benchgranny {

// A body of 3000 vertices on a tree of 40 bones with four weights a vertex and 5000 triangles.
datawriter::GrannyModel Body();
// A part of an assembled body on the same skeleton: 300 vertices and 500 triangles.
datawriter::GrannyModel BodyPart();
// An animation of the body's skeleton: a track a bone of 100 keys over four seconds.
datawriter::GrannyModel Animation();

}  // namespace benchgranny
