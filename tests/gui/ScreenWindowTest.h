#pragma once

#include "config/JsonModule.h"
#include "engine/math/Color.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/ui/UiTraversal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GameManager;
class PoolManager;

namespace engine {
class Node;
}

// Screens in a real window with the client's font and the built packages, over a scene of the
// test's own and no server: a canvas at the layout's reference size and the application root with
// the pool, the game manager and the tip line. The test fills the state its screens read.
class ScreenWindowTest : public ::testing::Test {
public:
    // The layout's reference canvas.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    struct WindowSize {
        int width;
        int height;
    };

protected:
    static constexpr float kFrame = 1.0f / 60;

    ScreenWindowTest();
    ~ScreenWindowTest() override;

    static const char* DataDir();

    // The window's size; the canvas keeps the reference size and scales to it.
    virtual WindowSize Window() const { return {kWidth, kHeight}; }
    // Registers the components of the screen libraries the test shows; the application's are
    // registered in any case.
    virtual void RegisterComponents() {}
    // Adds the test's own services to the application root before the pools start.
    virtual void AddServices(engine::Node&) {}
    // Fills the state the screens read before the first frame.
    virtual void FillState() {}
    // The file a screenshot of that name is written to, in SB_GUI_SCREENSHOT_DIR.
    virtual std::string ShotFile(const std::string& name) const { return name; }

    void SetUp() override;
    void TearDown() override;

    // A frame, then the window's pixels, also written out for a look.
    engine::Screenshot Shoot(const std::string& name);

    // Every character of the text has a glyph of the client's font.
    static void ExpectGlyphs(const std::string& text);
    // The label's characters have glyphs and its rectangle holds pixels of its colour. Thin digits
    // antialias to few pixels of the exact colour: fewer are asked of short labels.
    static void ExpectRendered(const engine::Screenshot& shot, const engine::Node& label);
    static void ExpectRendered(const engine::Screenshot& shot, engine::Node& root, const std::string& path);
    // Pixels of the rectangle (in the canvas's bottom-up coordinates) near the colour.
    static int PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour);

    JsonModule tables;
    std::unique_ptr<engine::SdlApplication> app;
    engine::Node* canvas = nullptr;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
};
