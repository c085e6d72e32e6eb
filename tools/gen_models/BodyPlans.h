#pragma once

#include "tools/gen_models/Sketch.h"

// Lays out the body of the sketch's plan (torso, head, eyes, limbs) and its anatomy; false for a
// plan it does not know.
bool DrawPlan(Sketch& s);
