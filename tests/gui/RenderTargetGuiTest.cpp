/*
 * Draws a white box turned by 45 degrees into a render target and counts the pixels between
 * backdrop and face in brightness, once without multisampling and once with four samples asked
 * for. BlendedEdgePixels runs a whole application per call and also reports the samples the target
 * really got, by which the test tells a driver's refusal from a failure.
 */
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlApplication.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kSide = 96;
constexpr Color kBackdrop{0, 0, 0, 1};

// A box turned 45 degrees, seen face on into a render texture: one flat face, so every colour
// between the face's and the backdrop's comes from a diagonal edge's samples.
int BlendedEdgePixels(int samples, int* gotSamples) {
    SdlApplicationOptions options;
    options.title = "render target test";
    options.width = 160;
    options.height = 120;
    options.vsync = false;
    SdlApplication app(options);
    if (!app.Open()) {
        // ASSERT_TRUE cannot be used in a function that returns a value, hence the recorded
        // failure and the -1.
        ADD_FAILURE() << "no window: the test must run under a display (xvfb-run)";
        return -1;
    }
    // Set before the first frame, in which the target is made.
    app.Renderer().Scene().SetSamples(samples);
    app.Scenes().Register("Preview", [](Scene& scene) {
        Node* eye = scene.CreateNode("PreviewCamera");
        eye->SetLocalPosition({0, 0, -4});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetClearColor(kBackdrop);
        camera->SetTargetTexture("Preview");
        camera->SetTargetSize(kSide, kSide);
        Node* box = scene.CreateNode("Box");
        box->SetLocalEulerAngles({0, 0, 45});
        auto* mesh = box->AddComponent<MeshRenderer>();
        mesh->SetShape(MeshShape::Box);
        mesh->SetColor({1, 1, 1, 1});
    });
    app.Scenes().LoadScene("Preview");
    app.RunFrame(1.0f / 60);
    const GlRenderTarget* target = app.Renderer().Scene().Target("Preview");
    if (!target) {
        ADD_FAILURE() << "the camera made no render target";
        return -1;
    }
    *gotSamples = target->Samples();
    // Capture reads the framebuffer bound for reading, so this makes it take the target and not
    // the window.
    target->BindForReading();
    Screenshot shot = Screenshot::Capture(kSide, kSide);
    int face = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Lighting decides how bright the white face comes out, so its level is measured.
            face = std::max<int>(face, shot.At(x, y).r);
        }
    }
    int blended = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int level = shot.At(x, y).r;
            // With a face of 200, levels 21 to 179 count as blended.
            blended += level > 20 && level < face - 20 ? 1 : 0;
        }
    }
    EXPECT_GT(face, 60) << "the box is not in the preview";
    return blended;
}

TEST(RenderTargetTest, AMultisampledPreviewSmoothsItsEdgesAndAPlainOneDoesNot) {
    // Starts at -1, so a call that fails before reporting does not pass for zero samples.
    int samples = -1;
    int plain = BlendedEdgePixels(0, &samples);
    EXPECT_EQ(samples, 0);
    EXPECT_LE(plain, 4);
    int smooth = BlendedEdgePixels(4, &samples);
    if (samples == 0) {
        GTEST_SKIP() << "the driver refuses multisampled render targets";
    }
    // Four diagonal edges of some 15 pixels each (the box spans about 21), most of them blended.
    EXPECT_GT(smooth, 30);
}

} // namespace
} // namespace engine
