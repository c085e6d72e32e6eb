/*
 * Rasterises flat shapes onto a square picture from signed distances, which are negative inside a
 * shape and positive outside. Circle, Box, Polygon, Star and Ring supply a distance function and
 * the vertical range of their gradient, and Shape does the per-pixel work. Everything is blended
 * straight into the one picture, so later calls cover earlier ones.
 */
#include "tools/gen_models/Drawing.h"

#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Rgba Lighter(Rgba c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Rgba Darker(Rgba c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Rgba FromHex(const char* hex) {
    engine::Color c = engine::Color::FromHex(hex).value_or(engine::Color::White());
    return {c.r, c.g, c.b, c.a};
}

// A channel of 0.4 runs from 0.61 at the top to 0.3 at the bottom.
Paint Shaded(Rgba c) {
    return {Lighter(c, 0.35f), Darker(c, 0.25f)};
}

float Drawing::CircleDistance(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float Drawing::BoxDistance(float x, float y, float cx, float cy, float hw, float hh, float corner) {
    // Measures to a box shrunk by the corner radius, then takes the radius off again, which rounds
    // the corners. With hw and hh 0.3 and corner 0.1, a point 0.4 right of the centre has qx 0.2
    // and qy -0.2, so the distance is 0.2 - 0.1 = 0.1.
    const float qx = std::fabs(x - cx) - hw + corner, qy = std::fabs(y - cy) - hh + corner;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float Drawing::PolygonDistance(float x, float y, const std::vector<std::pair<float, float>>& points) {
    float nearest = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [ax, ay] = points[j];
        const auto [bx, by] = points[i];
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        // The clamp keeps the nearest point on the edge itself, and the tiny floor avoids dividing
        // by zero when two neighbouring points coincide.
        const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
        // Even-odd test: each edge crossed by a ray from the point flips the side. A horizontal
        // edge fails the first condition, so ey is not zero in the division.
        if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

void Drawing::Shape(const Distance& distance, const Paint& paint, float top, float bottom, float outline) {
    const int size = m_Picture.Width();
    const float pixel = 1.0f / static_cast<float>(size);
    const Rgba ink{0.09f, 0.08f, 0.11f, 1};
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * pixel,
                        y = (static_cast<float>(py) + 0.5f) * pixel;
            const float d = distance(x, y);
            if (d > outline + pixel)
                continue;
            // Coverage falls from 1 to 0 over one pixel centred on the edge: a quarter pixel
            // outside gives 0.25. The ink also lies under the fill, so the fill's soft edge blends
            // into the outline and not into the background.
            if (outline > 0)
                m_Picture.Blend(px, py, ink, std::clamp(0.5f - (d - outline) / pixel, 0.0f, 1.0f));
            const float t = std::clamp((y - top) / std::max(bottom - top, 1e-4f), 0.0f, 1.0f);
            const Rgba c{paint.top.r + (paint.bottom.r - paint.top.r) * t,
                         paint.top.g + (paint.bottom.g - paint.top.g) * t,
                         paint.top.b + (paint.bottom.b - paint.top.b) * t,
                         paint.top.a + (paint.bottom.a - paint.top.a) * t};
            m_Picture.Blend(px, py, c, std::clamp(0.5f - d / pixel, 0.0f, 1.0f));
        }
}

void Drawing::Circle(float x, float y, float radius, const Paint& paint, float outline) {
    Shape([=](float px, float py) { return CircleDistance(px, py, x, y, radius); }, paint, y - radius,
          y + radius, outline);
}

void Drawing::Box(float x, float y, float hw, float hh, float corner, const Paint& paint, float outline) {
    Shape([=](float px, float py) { return BoxDistance(px, py, x, y, hw, hh, corner); }, paint, y - hh,
          y + hh, outline);
}

void Drawing::Polygon(const std::vector<std::pair<float, float>>& points, const Paint& paint, float outline) {
    float top = 1, bottom = 0;
    for (const auto& [px, py] : points)
        top = std::min(top, py), bottom = std::max(bottom, py);
    // Capturing the points by reference works because Shape is done with the function before this
    // call returns.
    Shape([&points](float px, float py) { return PolygonDistance(px, py, points); }, paint, top, bottom,
          outline);
}

void Drawing::Star(float x, float y, float outer, float inner, int tips, const Paint& paint, float outline) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < tips * 2; ++i) {
        // The -0.5 turns the first tip straight up, since y grows downwards. With 5 tips the
        // points are 36 degrees apart and alternate between the outer and inner radius.
        const float angle =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(tips) - 0.5f);
        const float r = i % 2 ? inner : outer;
        points.emplace_back(x + r * std::cos(angle), y + r * std::sin(angle));
    }
    Polygon(points, paint, outline);
}

// The band is centred on the radius: 0.3 with a width of 0.1 covers 0.25 to 0.35.
void Drawing::Ring(float x, float y, float radius, float width, const Paint& paint, float outline) {
    Shape([=](float px, float py) { return std::fabs(CircleDistance(px, py, x, y, radius)) - width / 2; },
          paint, y - radius, y + radius, outline);
}

// Position and size are fractions of the picture's width, cut to whole pixels: 0.25 of 128 is 32.
void Drawing::Image(const Picture& picture, float x, float y, float size) {
    const int pixels = m_Picture.Width();
    m_Picture.Draw(picture, static_cast<int>(x * static_cast<float>(pixels)),
                   static_cast<int>(y * static_cast<float>(pixels)),
                   static_cast<int>(size * static_cast<float>(pixels)));
}
