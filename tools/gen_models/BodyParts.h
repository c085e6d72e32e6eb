#pragma once

#include "tools/gen_models/Sketch.h"

#include <string>

// Adds a named part (see docs/models.md for the names) at the sketch's anatomy; later evolution
// stages get bigger parts. False for a name it does not know.
bool AddPart(Sketch& s, const std::string& part);
