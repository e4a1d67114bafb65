#pragma once

#include <string>

// A name of the definition files with the id it stands for.
struct GrannyNameEntry {
  const char* name;
  int id;
};

// The animation names of the definition files' ANIMATION TYPE, with the action ids the renderer
// asks for; ended by an empty name with id -1.
extern const GrannyNameEntry GrannyAnimationNames[];
// The body-part elements of an assembled body, with ids from 1 (the part index is id - 1);
// ended by an empty name with id 0.
extern const GrannyNameEntry GrannyBodyParts[];

// The action id of an animation name, compared with case; -1 for a name not in the table.
int GrannyAnimationId(const std::string& name);
