/*
 * Holds one process-wide size in pixels, 1280 by 720 until set, with each side kept at 1 or more.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {

int g_Width = 1280;
int g_Height = 720;

} // namespace

int Screen::Width() {
    return g_Width;
}
int Screen::Height() {
    return g_Height;
}

void Screen::SetSize(int width, int height) {
    g_Width = std::max(1, width);
    g_Height = std::max(1, height);
}

} // namespace engine
