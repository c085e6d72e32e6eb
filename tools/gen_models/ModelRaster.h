#pragma once

#include "tools/gen_models/Picture.h"

#include "engine/math/Vec3.h"

namespace engine {
class Node;
}

// Where a model is seen from and how it fills the picture. With span 0 the model is fitted to
// the picture (icons); otherwise the picture, centred on the model, is span units across, so models
// keep their sizes against each other (the contact sheet).
struct RasterView {
    engine::Vec3 from{-0.55f, 0.42f, 1.0f};
    float margin = 0.08f;
    float span = 0;
};

// Draws the mesh renderers of a node tree on the CPU, the way the window lights them: one sun,
// a sky fill, a soft highlight, an outline round the silhouette and a line where depth breaks.
// Renders at twice the size and reduces, so edges are smooth.
Picture RenderModel(const engine::Node& root, int size, const RasterView& view = {});
