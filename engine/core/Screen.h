#pragma once

namespace engine {

// The size of the window (or the virtual screen of the headless backend) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

} // namespace engine
