/*
 * Draws a small scene in a real window, with two cameras, meshes, a label in the world and a
 * canvas of widgets, and checks it by sampling screenshots at positions worked out by hand. The
 * fixture builds the scene afresh for each test and keeps plain pointers to the widgets a test
 * handles. A test changes nodes or queues SDL events, lets frames run, and counts pixels with
 * loose colour predicates. Queued input needs a RunFrame to take effect, while Capture draws the
 * scene as it stands, so a moved node shows in it at once.
 */
#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TextureLibrary.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace engine {
namespace {

constexpr const char* ChineseLabel = "请输入账号";
constexpr const char* EnglishLabel = "Account";
constexpr const char* ButtonLabel = "登录 Login";
constexpr const char* NameLabel = "名字 Name";

// How much of a colour a pixel shows, loosely: lighting and blending move the exact values.
bool IsReddish(Rgba p) {
    return p.r > 150 && p.g < 80 && p.b < 80;
}
bool IsBluish(Rgba p) {
    return p.b > 150 && p.r < 80 && p.g < 120;
}
bool IsYellowish(Rgba p) {
    return p.r > 150 && p.g > 150 && p.b < 100;
}
bool IsGreenish(Rgba p) {
    return p.g > 100 && p.r < 60 && p.b < 60;
}
bool IsMagentaish(Rgba p) {
    return p.r > 100 && p.b > 100 && p.g < 60;
}
bool IsCyanish(Rgba p) {
    return p.g > 100 && p.b > 100 && p.r < 60;
}
// The slider's fill (1, 0.5, 0) is about (255, 127, 0), in the middle of the green range.
bool IsOrange(Rgba p) {
    return p.r > 200 && p.g > 90 && p.g < 160 && p.b < 50;
}
// The part of the slider that is not filled. Its red ends below 130 and that of IsOrange begins
// above 200, so no pixel is both.
bool IsDimOrange(Rgba p) {
    return p.r > 70 && p.r < 130 && p.g > 30 && p.g < 70 && p.b < 30;
}
bool IsDark(Rgba p) {
    return p.r < 40 && p.g < 40 && p.b < 40;
}
bool IsWhitish(Rgba p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

// Left and top are window pixels, with y going down. Nothing is clipped here, so the caller must
// keep the rectangle inside the picture. The predicate is a plain function pointer, which a lambda
// without captures also converts to.
int CountPixels(const Screenshot& shot, int left, int top, int width, int height, bool (*test)(Rgba)) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            count += test(shot.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The window is half the canvas's reference resolution, so every canvas unit is half a pixel.
class WindowSceneTest : public ::testing::Test {
protected:
    // A canvas point (x, y) lands at window (320 + x / 2, 180 - y / 2): the red panel's centre
    // (-440, 200) is at (100, 80). The sampled positions in the tests rest on this size.
    static constexpr int WindowWidth = 640;
    static constexpr int WindowHeight = 360;

    void SetUp() override {
        SdlApplicationOptions options;
        options.title = "gui test";
        options.width = WindowWidth;
        options.height = WindowHeight;
        options.vsync = false;
        options.texts = {ChineseLabel, EnglishLabel, ButtonLabel, NameLabel};
        m_App = std::make_unique<SdlApplication>(options);
        ASSERT_TRUE(m_App->Open()) << "no window: the test must run under a display (xvfb-run)";
        // On a display that scales windows the drawable can be larger than asked, and then all the
        // fixed pixel positions would be off.
        ASSERT_EQ(m_App->Window().DrawableWidth(), WindowWidth);
        m_App->Renderer().SetBackground({0.1f, 0.1f, 0.1f, 1});
        m_App->Scenes().Register("Gui", [this](Scene& scene) {
            BuildWorld(scene);
            BuildCanvas(scene);
        });
        m_App->Scenes().LoadScene("Gui");
        // One frame runs before the test body, so a test starts from a scene that has been drawn.
        m_App->RunFrame(1.0f / 60);
    }

    // Returns the new node, so that the caller can add its component in the same expression.
    static Node* AddRect(Node* parent, std::string name, Vec2 position, Vec2 size) {
        Node* node = parent->CreateChild(std::move(name));
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return node;
    }

    // The node is named after its text.
    static void AddLabel(Node* parent, const char* text, Vec2 position, Vec2 size, Color color) {
        auto* label = AddRect(parent, text, position, size)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(64);
        label->SetColor(color);
    }

    // The node is named after its shape, so two boxes share a name. It becomes the last child of
    // the root, and tests fetch it from there straight after this call.
    static void AddMesh(Scene& scene, MeshShape shape, Vec3 position, float size, Color color) {
        Node* node = scene.CreateNode(MeshShapeName(shape));
        node->SetLocalPosition(position);
        node->SetLocalScale({size, size, size});
        auto* mesh = node->AddComponent<MeshRenderer>();
        mesh->SetShape(shape);
        mesh->SetColor(color);
    }

    static void AddCamera(Scene& scene, const char* name, Vec3 position, Color clear, const char* target) {
        Node* node = scene.CreateNode(name);
        node->SetLocalPosition(position);
        auto* camera = node->AddComponent<Camera>();
        camera->SetClearColor(clear);
        camera->SetTargetTexture(target);
        // A camera without a target name draws to the window and is the main one. The name is read
        // through the pointer, so it must not be null.
        camera->SetMain(*target == 0);
    }

    // The main camera looks along +z at a green box and a magenta sphere ten units ahead, with a
    // name label between them; a second camera far off films a yellow box into "MiniMap".
    static void BuildWorld(Scene& scene) {
        // The order of creation fixes the child indices under the root: camera 0, green box 1,
        // sphere 2, label 3, second camera 4, yellow box 5. One test fetches the yellow box by
        // that index, so new nodes belong after these.
        AddCamera(scene, "MainCamera", {0, 0, -10}, {0.1f, 0.1f, 0.1f, 1}, "");
        AddMesh(scene, MeshShape::Box, {-7, 0.5f, 0}, 2, {0, 1, 0, 1});
        AddMesh(scene, MeshShape::Sphere, {7, 0.5f, 0}, 2, {1, 0, 1, 1});
        Node* name = scene.CreateNode("NameLabel");
        name->SetLocalPosition({0, 0.5f, 0});
        auto* label = name->AddComponent<TextLabel3D>();
        label->SetText(NameLabel);
        label->SetSize(0.8f);
        AddCamera(scene, "MiniMapCamera", {100, 0, -5}, {0, 0.6f, 0.6f, 1}, "MiniMap");
        AddMesh(scene, MeshShape::Box, {100, 0, 0}, 2, {1, 1, 0, 1});
    }

    // Canvas units from the centre, y up; 1280 x 720 of them.
    void BuildCanvas(Scene& scene) {
        Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>()->SetReferenceResolution({1280, 720});
        AddRect(canvasNode, "RedPanel", {-440, 200}, {300, 200})
            ->AddComponent<Image>()
            ->SetColor({1, 0, 0, 1});
        // The image finds the second camera's picture by the name they share.
        AddRect(canvasNode, "MiniMap", {440, 200}, {300, 200})->AddComponent<Image>()->SetTexture("MiniMap");
        AddLabel(canvasNode, ChineseLabel, {0, 250}, {500, 100}, {1, 1, 0, 1});
        AddLabel(canvasNode, EnglishLabel, {0, 120}, {500, 100}, {1, 1, 0, 1});
        m_Field = AddRect(canvasNode, "InputAccount", {0, -40}, {400, 60})->AddComponent<InputField>();
        m_Field->SetColor({0.3f, 0.3f, 0.3f, 1});
        m_Slider = AddRect(canvasNode, "Volume", {-440, -200}, {300, 40})->AddComponent<Slider>();
        m_Slider->SetColor({1, 0.5f, 0, 1});
        m_Slider->SetValue(0.75f);
        m_Toggle = AddRect(canvasNode, "Music", {-440, -300}, {60, 60})->AddComponent<Toggle>();
        m_Toggle->SetIsOn(true);
        Node* button = AddRect(canvasNode, "BtnLogin", {0, -200}, {400, 160});
        button->AddComponent<Image>()->SetColor({0.1f, 0.2f, 0.9f, 1});
        // The listener keeps a pointer to the fixture, which owns the application and so outlives
        // the button.
        button->AddComponent<Button>()->onClick.AddListener([this] { ++m_Clicks; });
        // Placed relative to the button, 40 units above its centre, the label covers window y 245
        // to 275. Below that the button shows plain blue to sample and to click.
        AddLabel(button, ButtonLabel, {0, 40}, {400, 60}, {1, 1, 1, 1});
    }

    // Writes to the folder named in the environment, or else to the temporary one. A failed write
    // fails the test but lets it run on.
    void SaveForInspection(const Screenshot& shot, const char* name) const {
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        std::filesystem::path path =
            (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name;
        EXPECT_TRUE(shot.WritePng(path));
    }

    // Only queues the event; the next RunFrame handles it. Motion and button events use different
    // members of the SDL_Event union, so the type decides which one is filled. Any type but motion
    // is filled in as a left button event.
    void PushMouse(Uint32 type, int x, int y) const {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(m_App->Window().Handle());
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(m_App->Window().Handle());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // The pointer moves there first, and press and release fall into separate frames, so that the
    // press is seen as held for a frame before it ends.
    void Click(int x, int y) {
        PushMouse(SDL_MOUSEMOTION, x, y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        m_App->RunFrame(1.0f / 60);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        m_App->RunFrame(1.0f / 60);
    }

    // Just the scancode is filled and the key symbol stays zero, so the keys must be recognised by
    // scancode for these tests to pass.
    void PushKey(Uint32 type, SDL_Scancode scancode) const {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(m_App->Window().Handle());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushText(const char* utf8) const {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(m_App->Window().Handle());
        // The event has a fixed buffer: longer text is cut to fit and still ends with a zero.
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", utf8);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::unique_ptr<SdlApplication> m_App;
    // These three belong to the scene and dangle once m_App is reset.
    InputField* m_Field = nullptr;
    Slider* m_Slider = nullptr;
    Toggle* m_Toggle = nullptr;
    int m_Clicks = 0;
};

TEST_F(WindowSceneTest, CanvasIsDrawnScaledToTheWindow) {
    Screenshot shot = m_App->Capture();
    SaveForInspection(shot, "gui_canvas.png");
    ASSERT_EQ(shot.Width(), WindowWidth);
    ASSERT_EQ(shot.Height(), WindowHeight);

    // Red panel: canvas centre (-440, 200), 300 x 200 -> window pixels x 25..175, y 30..130.
    EXPECT_TRUE(IsReddish(shot.At(110, 80)));
    // Inside the panel close to its top left corner, then 5 pixels past its right edge and 10
    // below its bottom, so both place and size are held.
    EXPECT_TRUE(IsReddish(shot.At(40, 35)));
    EXPECT_FALSE(IsReddish(shot.At(180, 80)));
    EXPECT_FALSE(IsReddish(shot.At(110, 140)));
    // Button: canvas (0, -200), 400 x 160 -> x 220..420, y 240..320; its label sits in the top part.
    EXPECT_TRUE(IsBluish(shot.At(320, 310)));
    EXPECT_TRUE(IsBluish(shot.At(225, 245)));
    EXPECT_FALSE(IsBluish(shot.At(215, 280)));
    // The main camera's clear colour elsewhere.
    Rgba corner = shot.At(600, 340);
    // The clear colour of 0.1 is about 26 in each channel, 78 together.
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
}

TEST_F(WindowSceneTest, CamerasDrawTheMeshesLitAndIntoTheirTextures) {
    Screenshot shot = m_App->Capture();
    SaveForInspection(shot, "gui_scene.png");
    // Each camera draws only what lies in its view: the main one the box and the sphere, the
    // other its yellow box.
    EXPECT_EQ(m_App->Renderer().MeshesDrawn(), 3);
    // Box at x -7 and sphere at x 7, ten units ahead: centres at window (102, 164) and (538, 164),
    // about 60 pixels across.
    EXPECT_GT(CountPixels(shot, 82, 144, 40, 40, IsGreenish), 1400);
    // Both squares hold 1600 pixels and lie wholly on their shape, but the sphere's shading
    // darkens away from the light, so fewer are asked of it.
    EXPECT_GT(CountPixels(shot, 518, 144, 40, 40, IsMagentaish), 1000);
    // A strip to the right of the box, to show that the box ends where it should.
    EXPECT_EQ(CountPixels(shot, 160, 144, 30, 40, IsGreenish), 0);
    // The light falls from the front: the face towards the camera is brighter than the side.
    EXPECT_GT(shot.At(95, 164).g, shot.At(142, 164).g + 30);
    // The mini map image (window x 465..615, y 30..130) shows the second camera: its clear colour
    // round a yellow box.
    EXPECT_GT(CountPixels(shot, 470, 35, 20, 20, IsCyanish), 350);
    // The image's centre is window (540, 80), so this square of 400 pixels lies in the middle of
    // the yellow box.
    EXPECT_GT(CountPixels(shot, 530, 70, 20, 20, IsYellowish), 350);
    // The label faces the camera at the centre of the view.
    EXPECT_GT(CountPixels(shot, 250, 150, 140, 30, IsWhitish), 80);
    // The same strip 50 rows lower, over the input field, whose grey is too dark to count as
    // white.
    EXPECT_EQ(CountPixels(shot, 250, 200, 140, 30, IsWhitish), 0);
}

TEST_F(WindowSceneTest, AMeshOutsideTheViewIsNotDrawnUntilItMovesIntoIt) {
    Scene& scene = *m_App->Scenes().ActiveScene();
    // Behind the main camera, then beside its view, then in it between the box and the sphere.
    AddMesh(scene, MeshShape::Box, {0, 0.5f, -20}, 2, {1, 0, 0, 1});
    // Fetched as the last child, where AddMesh has just put it.
    Node* red = scene.Root().Child(scene.Root().ChildCount() - 1);
    // Beside the view means far beside it: at about 31 pixels a unit, x = 40 would be some 1240
    // pixels from the centre, and the window ends at 320.
    for (Vec3 outside : {Vec3{0, 0.5f, -20}, Vec3{40, 0.5f, 0}}) {
        red->SetLocalPosition(outside);
        Screenshot shot = m_App->Capture();
        // Still the three meshes of BuildWorld, the mini map's box among them.
        EXPECT_EQ(m_App->Renderer().MeshesDrawn(), 3);
        // The canvas has a red panel of its own in the top left 300 x 200 pixels, so that part is
        // taken out before asking for no red at all.
        EXPECT_EQ(CountPixels(shot, 0, 0, WindowWidth, WindowHeight, IsReddish) -
                      CountPixels(shot, 0, 0, 300, 200, IsReddish),
                  0);
    }
    // Moving its parent carries it: the bounds follow the whole chain.
    Node* holder = scene.CreateNode("Holder");
    // The holder's -40 and the box's 40 add up to x = 0, in the middle of the view. Culling by the
    // local position alone would still leave the box out.
    holder->SetLocalPosition({-40, 0, 0});
    red->SetParent(holder);
    // Set after the change of parent, so that it is measured from the holder.
    red->SetLocalPosition({40, 0.5f, 0});
    Screenshot shot = m_App->Capture();
    EXPECT_EQ(m_App->Renderer().MeshesDrawn(), 4);
    EXPECT_GT(CountPixels(shot, 300, 144, 40, 40, IsReddish), 1000);
}

TEST_F(WindowSceneTest, AMeshUnderAPixelAcrossIsLeftOutAndShowsOnceItGrows) {
    Scene& scene = *m_App->Scenes().ActiveScene();
    // Ten units ahead a unit spans about 31 pixels: 0.02 is under a pixel, 0.1 three, 0.15 over four;
    // the larger sits at window (475, 272), the speck at (552, 272).
    AddMesh(scene, MeshShape::Sphere, {7.5f, -3, 0}, 0.02f, {1, 0, 0, 1});
    // Fetched before the second sphere is added, as that one becomes the last child.
    Node* speck = scene.Root().Child(scene.Root().ChildCount() - 1);
    AddMesh(scene, MeshShape::Sphere, {5, -3, 0}, 0.15f, {1, 0, 0, 1});
    Screenshot shot = m_App->Capture();
    // The three meshes of the scene and the larger sphere; the speck, 0.02 * 31 = 0.6 pixels
    // across, is left out.
    EXPECT_EQ(m_App->Renderer().MeshesDrawn(), 4);
    EXPECT_GT(CountPixels(shot, 460, 257, 30, 30, IsReddish), 2);
    EXPECT_EQ(CountPixels(shot, 537, 257, 30, 30, IsReddish), 0);
    // Now about three pixels across, it must be drawn as the fifth mesh.
    speck->SetLocalScale({0.1f, 0.1f, 0.1f});
    shot = m_App->Capture();
    EXPECT_EQ(m_App->Renderer().MeshesDrawn(), 5);
    EXPECT_GT(CountPixels(shot, 537, 257, 30, 30, IsReddish), 2);
}

TEST_F(WindowSceneTest, ACameraThatRedrawsLessOftenKeepsItsLastPicture) {
    Scene& scene = *m_App->Scenes().ActiveScene();
    scene.Root().FindChild("MiniMapCamera")->GetComponent<Camera>()->SetDrawInterval(3);
    // A frame under the new interval comes before the move, so the picture still holds the box and
    // the captures below count from here.
    m_App->RunFrame(1.0f / 60);
    // Taken by index, because the green box has the same name; the assertion catches a change in
    // the order of BuildWorld.
    Node* yellow = scene.Root().Child(5);
    ASSERT_EQ(yellow->Name(), "Box");
    // Thirty units up, far out of the second camera's view five units away.
    yellow->SetLocalPosition({100, 30, 0});
    int shown = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        Screenshot shot = m_App->Capture();
        // Each capture draws a frame and so counts towards the interval. Of 400 pixels more than
        // 350 must be yellow for the box to count as shown.
        shown += CountPixels(shot, 530, 70, 20, 20, IsYellowish) > 350 ? 1 : 0;
    }
    // Two frames keep the picture with the box; the third draws it afresh without.
    EXPECT_EQ(shown, 2);

    // Frames that change nothing else are still drawn until the picture has caught up.
    yellow->SetLocalPosition({100, 0, 0});
    // Three frames are a whole interval, so the mini map has been drawn with the box back in place
    // by the end.
    for (int frame = 0; frame < 3; ++frame)
        m_App->RunFrame(1.0f / 60);
    const int presented = m_App->FramesPresented();
    m_App->RunFrame(1.0f / 60);
    // With nothing changed, RunFrame draws nothing and the count stands still.
    EXPECT_EQ(m_App->FramesPresented(), presented) << "caught up: nothing more to draw";
    EXPECT_GT(CountPixels(m_App->Capture(), 530, 70, 20, 20, IsYellowish), 350);
}

TEST_F(WindowSceneTest, ChineseAndEnglishTextRender) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // The characters 请, 账, 号, 登 and 录 from the labels, then A and L. The lookup without fallback
    // gives null for a missing glyph instead of a substitute.
    for (ImWchar c : {0x8BF7, 0x8D26, 0x53F7, 0x767B, 0x5F55, 0x41, 0x4C}) {
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "missing glyph " << c;
    }
    Screenshot shot = m_App->Capture();
    // Chinese label: canvas (0, 250), 500 x 100 -> x 195..445, y 30..80; English below at y 95..145.
    int chinese = CountPixels(shot, 195, 30, 250, 50, IsYellowish);
    int english = CountPixels(shot, 195, 95, 250, 50, IsYellowish);
    EXPECT_GT(chinese, 150);
    EXPECT_GT(english, 100);
    // Centred text leaves the ends of its rectangle empty.
    EXPECT_EQ(CountPixels(shot, 195, 30, 40, 50, IsYellowish), 0);
    // The Chinese label is checked at its left end, the English one at its right.
    EXPECT_EQ(CountPixels(shot, 405, 95, 40, 50, IsYellowish), 0);
}

TEST_F(WindowSceneTest, SyntheticClickReachesTheButton) {
    // The centre of the red panel, which has an image but no button.
    Click(100, 80);
    EXPECT_EQ(m_Clicks, 0) << "a click on the red panel is not the button's";
    // Below the button's label, on its own image. The total must be exactly one, so a press and
    // its release make a single click.
    Click(320, 300);
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(WindowSceneTest, TypedTextAndKeysReachTheFocusedField) {
    // Field: canvas (0, -40), 400 x 60 -> window x 220..420, y 185..215.
    Click(320, 200);
    // Without the focus the typed text would go nowhere, so there is no use in going on.
    ASSERT_TRUE(m_Field->IsFocused());
    // Two text events wait in the queue for one frame, and both must arrive in order.
    PushText("ab");
    PushText("中");
    m_App->RunFrame(1.0f / 60);
    // Backspace must take away 中 as a whole, though it is three bytes in UTF-8: "ab中" becomes
    // "ab", and the c typed later makes it "abc".
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    m_App->RunFrame(1.0f / 60);
    PushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    PushText("c");
    m_App->RunFrame(1.0f / 60);
    EXPECT_EQ(m_Field->GetText(), "abc");
    Screenshot typed = m_App->Capture();
    SaveForInspection(typed, "gui_typed.png");
    // The field's own grey of 0.3 is about 76 in each channel, above the limit of IsDark, so just
    // the letters count.
    EXPECT_GT(CountPixels(typed, 224, 188, 60, 24, IsDark), 30) << "the typed text shows in black";

    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    // A letter, digits, a function key, a punctuation key and a modifier. Both 1 and 0 are here
    // because SDL's scancodes put 0 after 9 and not before 1.
    const Case keys[] = {{SDL_SCANCODE_W, Key::W},
                         {SDL_SCANCODE_1, Key::Digit1},
                         {SDL_SCANCODE_0, Key::Digit0},
                         {SDL_SCANCODE_F12, Key::F12},
                         {SDL_SCANCODE_GRAVE, Key::BackQuote},
                         {SDL_SCANCODE_LSHIFT, Key::LeftShift}};
    // Every key is pressed for one frame and released in the next, so a key that stuck would show
    // at once.
    for (const Case& c : keys) {
        PushKey(SDL_KEYDOWN, c.scancode);
        m_App->RunFrame(1.0f / 60);
        EXPECT_TRUE(Input::GetKey(c.key)) << SDL_GetScancodeName(c.scancode);
        PushKey(SDL_KEYUP, c.scancode);
        m_App->RunFrame(1.0f / 60);
        EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetScancodeName(c.scancode);
    }
}

TEST_F(WindowSceneTest, SliderAndToggleShowTheirState) {
    // Slider: window x 25..175 round y 280, filled from the left; toggle: x 85..115, y 315..345.
    struct Case {
        float value;
        bool on;
        // Pixel 110 tells the values apart: of the slider's 150 pixels from x 25, 0.75 fills up to
        // about 137 and 0.25 up to about 62.
        bool filledAt110;
    };
    for (const Case& c : {Case{0.75f, true, true}, Case{0.25f, false, false}}) {
        m_Slider->SetValue(c.value);
        m_Toggle->SetIsOn(c.on);
        Screenshot shot = m_App->Capture();
        // Pixel 40 is filled at both values, and pixel 168 further down at neither.
        EXPECT_TRUE(IsOrange(shot.At(40, 280)));
        EXPECT_EQ(IsOrange(shot.At(110, 280)), c.filledAt110) << c.value;
        EXPECT_EQ(IsDimOrange(shot.At(110, 280)), !c.filledAt110) << c.value;
        EXPECT_TRUE(IsDimOrange(shot.At(168, 280)));
        // The box's border region is white in both states; its middle is white only while the
        // toggle is off, since the mark covers it.
        EXPECT_TRUE(IsWhitish(shot.At(88, 330)));
        EXPECT_EQ(IsWhitish(shot.At(100, 330)), !c.on);
    }
}

TEST_F(WindowSceneTest, PicturesOfTheLibraryShowUprightAndRefusedOnesFallBackToTheTint) {
    // An 8 x 8 picture, green above white, in a resource folder, shown by an image at window
    // x 465..615, y 255..355; a package sprite (a blue panel) over window x 25..175, y 255..355.
    std::vector<Rgba> pixels(64);
    for (int i = 0; i < 64; ++i) {
        // Pixels run row by row from the top, so the first 32 are the upper four rows. A picture
        // drawn upside down would show white above green.
        pixels[i] = i < 32 ? Rgba{0, 200, 0, 255} : Rgba{255, 255, 255, 255};
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "sb_gui_resources";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Screenshot(8, 8, pixels).WritePng(folder / "sprite_test.png"));
    // The file exists but cannot be decoded, which is a different case from a missing one.
    std::ofstream(folder / "broken.png") << "not a picture";
    TextureLibrary& library = TextureLibrary::Instance();
    // The library is shared by the whole process, so pictures kept from earlier are dropped before
    // the folder is set.
    library.Clear();
    library.SetResourceFolder(folder);
    ASSERT_TRUE(library.AddSprite("btn_blue", R"({"color": "#3C78D8", "border": 8})"));
    Node* canvas = m_App->Scenes().ActiveScene()->Root().FindChild("Canvas");
    ASSERT_NE(canvas, nullptr);
    AddRect(canvas, "Picture", {440, -250}, {300, 200})->AddComponent<Image>()->SetSprite("sprite_test");
    AddRect(canvas, "Panel", {-440, -250}, {300, 200})->AddComponent<Image>()->SetSprite("btn_blue");
    // Added after the button, so it is drawn over it. Its magenta tint is what should remain when
    // the picture fails.
    auto* broken = AddRect(canvas, "Broken", {0, -250}, {300, 200})->AddComponent<Image>();
    broken->SetSprite("broken");
    broken->SetColor({1, 0, 1, 1});

    // Started just before the frame in which the pictures are expected to be read, so that the
    // error about the broken one falls into it.
    CapturedLog log;
    m_App->RunFrame(1.0f / 60);
    Screenshot shot = m_App->Capture();
    SaveForInspection(shot, "gui_sprite.png");
    std::filesystem::remove_all(folder);
    // Emptied again, so that the test's sprites do not stay behind in the shared library.
    library.Clear();

    // Each strip holds 140 x 40 = 5600 pixels and keeps a few rows away from the line where the
    // colours meet and filtering mixes them.
    EXPECT_GT(CountPixels(shot, 470, 260, 140, 40, IsGreenish), 5000);
    EXPECT_GT(CountPixels(shot, 470, 310, 140, 40, IsWhitish), 5000);
    // The sprite's #3C78D8 is (60, 120, 216), inside these ranges. The frame is looked for as a
    // darker blue, and the two blue ranges do not overlap.
    auto panelFill = [](Rgba p) { return p.b > 190 && p.r < 90 && p.g > 95 && p.g < 145; };
    auto panelFrame = [](Rgba p) { return p.b > 130 && p.b < 170 && p.r < 60 && p.g > 65 && p.g < 105; };
    EXPECT_GT(CountPixels(shot, 40, 270, 120, 70, panelFill), 7000);
    EXPECT_GT(CountPixels(shot, 26, 270, 12, 70, panelFrame), 700);
    EXPECT_GT(CountPixels(shot, 260, 270, 120, 70, IsMagentaish), 7000);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "picture cannot be read: broken"));
}

TEST_F(WindowSceneTest, CameraDrawsIntoATargetOfTheSizeItAsks) {
    Camera* camera = m_App->Scenes().ActiveScene()->Root().FindChild("MiniMapCamera")->GetComponent<Camera>();
    camera->SetTargetSize(64, 32);
    m_App->RunFrame(1.0f / 60);
    // The camera's target is found under its name like any other picture, here with the size the
    // library believes it has.
    std::shared_ptr<const Texture> target = TextureLibrary::Instance().Load("MiniMap");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsRenderTarget());
    EXPECT_EQ(target->Width(), 64);
    EXPECT_EQ(target->Height(), 32);
    GLint width = 0;
    GLint height = 0;
    std::optional<unsigned> id = m_App->Renderer().Textures().Find("MiniMap");
    ASSERT_TRUE(id.has_value());
    // Asks OpenGL itself for the size of the texture's level 0, so that the library's record and
    // the real storage are both checked.
    glBindTexture(GL_TEXTURE_2D, *id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
}

TEST_F(WindowSceneTest, ALabelThatIsNoBillboardKeepsItsTurn) {
    Node* name = m_App->Scenes().ActiveScene()->Root().FindChild("NameLabel");
    auto* label = name->GetComponent<TextLabel3D>();
    label->SetBillboard(false);
    m_App->RunFrame(1.0f / 60);
    // Not yet turned, the label faces the camera even without being a billboard.
    EXPECT_GT(CountPixels(m_App->Capture(), 250, 150, 140, 30, IsWhitish), 80);
    // Turned edge-on to the camera it shrinks to a sliver; a billboard turns back to face it.
    name->SetLocalEulerAngles({0, 90, 0});
    m_App->RunFrame(1.0f / 60);
    EXPECT_LT(CountPixels(m_App->Capture(), 250, 150, 140, 30, IsWhitish), 10);
    // The node keeps its turn of 90 degrees, so the white that returns is the billboard's doing.
    label->SetBillboard(true);
    m_App->RunFrame(1.0f / 60);
    EXPECT_GT(CountPixels(m_App->Capture(), 250, 150, 140, 30, IsWhitish), 80);
}

TEST_F(WindowSceneTest, ATurnedImageIsDrawnTurned) {
    // A 300 x 40 bar over the red panel (window x 25..175, y 30..130), turned upright about its
    // centre: it covers window x 90..110, y 5..155 instead of x 25..175, y 70..90.
    Node* canvas = m_App->Scenes().ActiveScene()->Root().FindChild("Canvas");
    Node* bar = AddRect(canvas, "Bar", {-440, 200}, {300, 40});
    bar->AddComponent<Image>()->SetColor({0, 0.8f, 0, 1});
    bar->SetLocalEulerAngles({0, 0, 90});
    m_App->RunFrame(1.0f / 60);
    Screenshot shot = m_App->Capture();
    // The sampled strip is 16 x 140 = 2240 pixels, two pixels inside the turned bar's sides and
    // five inside its ends.
    EXPECT_GT(CountPixels(shot, 92, 10, 16, 140, IsGreenish), 2000);
    // Both points lie under the bar as it would be without the turn, so red here shows that it did
    // not stay flat.
    EXPECT_TRUE(IsReddish(shot.At(40, 80)));
    EXPECT_TRUE(IsReddish(shot.At(160, 80)));
}

TEST_F(WindowSceneTest, LayoutsMeasureWithTheWindowFontAndWrappedTextDrawsOnItsLines) {
    // A proportional font: four i are narrower than four W, which the fixed metric makes equal.
    EXPECT_LT(TextMetrics::Width("iiii", 20), TextMetrics::Width("WWWW", 20) * 0.7f);
    // Twice the font size gives twice the width, so a layout measured at one size holds at
    // another.
    EXPECT_FLOAT_EQ(TextMetrics::Width("WWWW", 40), 2 * TextMetrics::Width("WWWW", 20));

    // A wrapped label over the red panel (window x 25..175, y 30..130) at 40 canvas units (20 px):
    // two words that do not fit in one line go on two, so ink shows in the lower half too.
    Node* canvas = m_App->Scenes().ActiveScene()->Root().FindChild("Canvas");
    auto* label = AddRect(canvas, "Wrapped", {-440, 200}, {300, 200})->AddComponent<Text>();
    label->SetText("WWWWW WWWWW");
    label->SetFontSize(80);
    // Anchored at the top, so the first line stays in the upper half and whatever shows below must
    // come from a second one.
    label->SetAlignment(TextAnchor::UpperLeft);
    m_App->RunFrame(1.0f / 60);
    // Without wrapping the text stays on one line, and the lower strip has no ink. This shows that
    // the ink found there later comes from the wrapping.
    EXPECT_EQ(CountPixels(m_App->Capture(), 25, 75, 150, 40, IsWhitish), 0);
    label->SetWrap(true);
    m_App->RunFrame(1.0f / 60);
    Screenshot shot = m_App->Capture();
    EXPECT_GT(CountPixels(shot, 25, 30, 150, 40, IsWhitish), 100);
    EXPECT_GT(CountPixels(shot, 25, 75, 150, 40, IsWhitish), 100);

    // With the application gone, measuring goes back to the fixed metric, where an i is as wide as
    // a W. The label, the canvas and the fixture's widget pointers must not be used after this
    // line.
    m_App.reset();
    EXPECT_FLOAT_EQ(TextMetrics::Width("iiii", 20), TextMetrics::Width("WWWW", 20));
}

TEST_F(WindowSceneTest, ScreenshotWritesAsPpm) {
    Screenshot shot = m_App->Capture();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "sb_gui_shot.ppm";
    ASSERT_TRUE(shot.WritePpm(path));
    // Binary mode keeps bytes that look like line ends as they are.
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const std::string header = "P6\n640 360\n255\n";
    // Fifteen bytes of header and 640 * 360 * 3 = 691200 of pixels. The check is fatal because the
    // offsets below would otherwise run past a shorter file.
    ASSERT_EQ(file.size(), header.size() + 640u * 360u * 3u);
    EXPECT_EQ(file.substr(0, header.size()), header);
    // A point in the red panel, one in the button, and the first and last pixels, so swapped
    // channels or a shifted row would show.
    for (auto [x, y] : {std::pair{110, 80}, std::pair{320, 310}, std::pair{0, 0}, std::pair{639, 359}}) {
        // Rows follow each other from the top without padding: (110, 80) is pixel 80 * 640 + 110 =
        // 51310, at byte 153930 after the header.
        size_t at = header.size() + (static_cast<size_t>(y) * 640 + x) * 3;
        Rgba expected = shot.At(x, y);
        // Where char is signed, a byte such as 255 would read as -1, hence the cast.
        EXPECT_EQ(static_cast<unsigned char>(file[at]), expected.r) << x << "," << y;
        EXPECT_EQ(static_cast<unsigned char>(file[at + 1]), expected.g) << x << "," << y;
        EXPECT_EQ(static_cast<unsigned char>(file[at + 2]), expected.b) << x << "," << y;
    }
}

} // namespace
} // namespace engine
