#pragma once

// The GL 3.3 core entry points, called directly: Mesa's and the vendors' libGL export them.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
