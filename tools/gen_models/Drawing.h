#pragma once

#include "tools/gen_models/Picture.h"

#include <functional>
#include <utility>
#include <vector>

// A fill running from one colour at the top of a shape to another at its bottom.
struct Paint {
    Rgba top;
    Rgba bottom;
};

// Flat pictures drawn from distance functions in unit coordinates (0..1 across, y down), so every
// edge is smooth at any size. Each shape gets a dark outline first, then its fill.
class Drawing {
public:
    using Distance = std::function<float(float x, float y)>;

    explicit Drawing(int size) : m_Picture(size, size) {}

    void Shape(const Distance& distance, const Paint& paint, float top, float bottom, float outline = 0.03f);
    void Circle(float x, float y, float radius, const Paint& paint, float outline = 0.03f);
    void Box(float x, float y, float halfWidth, float halfHeight, float corner, const Paint& paint,
             float outline = 0.03f);
    void Polygon(const std::vector<std::pair<float, float>>& points, const Paint& paint,
                 float outline = 0.03f);
    void Star(float x, float y, float outer, float inner, int tips, const Paint& paint,
              float outline = 0.03f);
    void Ring(float x, float y, float radius, float width, const Paint& paint, float outline = 0.03f);
    void Image(const Picture& picture, float x, float y, float size);

    Picture& Result() { return m_Picture; }

    static float CircleDistance(float x, float y, float cx, float cy, float radius);
    static float BoxDistance(float x, float y, float cx, float cy, float hw, float hh, float corner);
    static float PolygonDistance(float x, float y, const std::vector<std::pair<float, float>>& points);

private:
    Picture m_Picture;
};

Rgba Lighter(Rgba c, float amount);
Rgba Darker(Rgba c, float amount);
Rgba FromHex(const char* hex);
Paint Shaded(Rgba c);
