/*
 * Tests engine data that is derived from other state and must stay in step with it: generated
 * meshes, camera projection, label axes, the list of active renderers, bounds and localized text.
 * The mesh checks run on plain data; the others build nodes through the fixture, change a
 * transform, an enabled flag or a table, and ask again. Expected numbers come from simple
 * geometry, with quarter turns that carry one axis onto another.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <map>

using namespace engine;

namespace {

struct ShapeCase {
    MeshShape shape;
    Vec3 low;
    Vec3 high;
};

// ASSERT_* returns from this helper alone, so it must stay void, and the caller's loop still goes
// on to the next segment count.
void ExpectClosedOutwardFacingAndOfTheirSize(const Mesh& mesh, const ShapeCase& shape) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    Vec3 low{1e9, 1e9, 1e9};
    Vec3 high = -low;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 p = mesh.positions[i];
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        EXPECT_NEAR(mesh.normals[i].Length(), 1, 1e-4);
    }
    for (int axis : {0, 1, 2}) {
        auto get = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        EXPECT_NEAR(get(low), get(shape.low), 1e-3);
        EXPECT_NEAR(get(high), get(shape.high), 1e-3);
    }
    int facingOut = 0;
    int triangles = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.positions.size());
        Vec3 a = mesh.positions[mesh.indices[i]];
        Vec3 b = mesh.positions[mesh.indices[i + 1]];
        Vec3 c = mesh.positions[mesh.indices[i + 2]];
        // The cross product points to the side given by the winding, and its length is twice the
        // area, so a triangle with coinciding corners shows up as near zero.
        Vec3 face = Vec3::Cross(b - a, c - a);
        EXPECT_GT(face.Length(), 1e-7) << "a triangle without area at " << i;
        ++triangles;
        // Left unnormalised because only the sign matters: a triangle wound the other way gives a
        // negative dot product.
        Vec3 normal = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                      mesh.normals[mesh.indices[i + 2]];
        if (Vec3::Dot(face, normal) > 0)
            ++facingOut;
    }
    EXPECT_GT(triangles, 0);
    EXPECT_EQ(facingOut, triangles);
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, AreClosedOutwardFacingAndOfTheirSize) {
    // Rings of 4 or 12 even steps from an axis have points on both axes, so the extents reach 0.5.
    // With 6 steps one axis would end at 0.5 * sin 60 = 0.433.
    for (int segments : {4, 12}) {
        SCOPED_TRACE(segments);
        ExpectClosedOutwardFacingAndOfTheirSize(Mesh::Build(GetParam().shape, segments), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(ShapeCase{MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{MeshShape::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      ShapeCase{MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{MeshShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(MeshShapeName(info.param.shape)); });

TEST(MeshCuts, AreTheCoarsestWhoseOutlineStraysAtMostAPixel) {
    struct Case {
        float pixels;
        int segments;
    };
    // The pairs straddle each change of cut. At 6 px four segments stray 3 * (1 - cos 45) = 0.88
    // px; at 7 px they would stray 1.03, so six are needed.
    for (Case c : {Case{0, 4}, Case{6, 4}, Case{7, 6}, Case{14, 6}, Case{15, 8}, Case{26, 8}, Case{27, 12},
                   Case{58, 12}, Case{59, 16}, Case{4000, 16}}) {
        int segments = Mesh::SegmentsForDiameter(c.pixels);
        EXPECT_EQ(segments, c.segments) << c.pixels << " px";
        float stray = c.pixels / 2 * (1 - std::cos(3.14159265f / static_cast<float>(segments)));
        // Sixteen is the finest cut in the table, and at 4000 px it strays about 38 px, so the
        // limit of one pixel cannot be asked of it.
        if (segments < 16) {
            EXPECT_LE(stray, 1.0f) << c.pixels << " px";
        }
    }
}

TEST_F(UiFixture, CameraProjectsTheWorldOntoItsView) {
    Node* node = loop.Scenes().ActiveScene()->CreateNode("Main Camera");
    node->SetLocalPosition({0, 0, -10});
    auto* camera = node->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camera->SetMain(true);
    Vec2 view{800, 600};

    Vec3 centre = camera->WorldToScreenPoint({0, 0, 0}, view);
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // Half the 60 degree field is 30 degrees: at depth 10 a point 10 * tan 30 = 5.77 up touches
    // the top edge, y 600.
    Vec3 top = camera->WorldToScreenPoint({0, 10 * std::tan(30 * 3.14159265f / 180), 0}, view);
    EXPECT_NEAR(top.y, 600, 1e-2);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}, view).x, 400);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}, view).z, 0);
    float unitAbove = camera->WorldToScreenPoint({0, 1, 0}, view).y - centre.y;
    EXPECT_NEAR(camera->PixelsPerUnit(10, view.y), unitAbove, 1e-2);

    // A yaw of 90 degrees turns the view from +z to +x, so ten units ahead of (0, 0, -10) is (10,
    // 0, -10).
    node->SetLocalEulerAngles({0, 90, 0});
    Vec3 ahead = camera->WorldToScreenPoint({10, 0, -10}, view);
    EXPECT_NEAR(ahead.x, 400, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-3);

    Node* preview = loop.Scenes().ActiveScene()->CreateNode("PreviewCamera");
    auto* second = preview->AddComponent<Camera>();
    second->SetDepth(-1);
    second->SetTargetTexture("preview");
    // The flag decides the main camera, while depth orders the active ones: -1 comes first
    // although it was added last.
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::ActiveCameras().front(), second);
}

TEST_F(UiFixture, LabelsFaceTheViewerOnlyWhileBillboard) {
    Scene& scene = *loop.Scenes().ActiveScene();
    Node* viewer = scene.CreateNode("Camera");
    viewer->SetLocalEulerAngles({0, 90, 0});
    Node* holder = scene.CreateNode("Holder");
    holder->SetLocalEulerAngles({0, 0, 90});
    auto* label = holder->CreateChild("Name")->AddComponent<TextLabel3D>();
    auto near = [](Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-4f; };

    // A billboard takes the viewer's axes, where the yaw carries +x to -z. Otherwise the label
    // takes its own, and the holder's roll carries +x to +y and +y to -x.
    TextLabel3D::Axes facing = label->AxesFor(*viewer);
    EXPECT_TRUE(near(facing.right, {0, 0, -1}));
    EXPECT_TRUE(near(facing.up, {0, 1, 0}));
    label->SetBillboard(false);
    TextLabel3D::Axes own = label->AxesFor(*viewer);
    EXPECT_TRUE(near(own.right, {0, 1, 0}));
    EXPECT_TRUE(near(own.up, {-1, 0, 0}));
}

TEST_F(UiFixture, RenderersAreListedWhileActiveInTheOrderTheyWereEnabled) {
    std::vector<MeshRenderer*> renderers;
    for (const char* name : {"Cube", "Ball", "Post"})
        renderers.push_back(loop.Scenes().ActiveScene()->CreateNode(name)->AddComponent<MeshRenderer>());
    EXPECT_EQ(MeshRenderer::ActiveRenderers(), renderers);
    renderers[1]->GetNode()->SetActive(false);
    renderers[0]->SetEnabled(false);
    EXPECT_EQ(MeshRenderer::ActiveRenderers(), std::vector<MeshRenderer*>{renderers[2]});
    renderers[1]->GetNode()->SetActive(true);
    renderers[2]->GetNode()->Destroy();
    loop.Step(0.1f);
    EXPECT_EQ(MeshRenderer::ActiveRenderers(), std::vector<MeshRenderer*>{renderers[1]});
    renderers[0]->SetEnabled(true);
    // Renderer 1 is ahead of 0 at this point; switching it off and on moves it to the end.
    renderers[1]->SetEnabled(false);
    renderers[1]->SetEnabled(true);
    EXPECT_EQ(MeshRenderer::ActiveRenderers(), (std::vector<MeshRenderer*>{renderers[0], renderers[1]}));
    for (MeshRenderer* renderer : MeshRenderer::ActiveRenderers())
        renderer->GetNode()->SetActive(false);
    EXPECT_TRUE(MeshRenderer::ActiveRenderers().empty());
}

// A renderer's bounds are kept between frames and must follow every move above it.
TEST_F(UiFixture, RendererBoundsFollowTheNodesAboveThemAndTheirShape) {
    Node* model = loop.Scenes().ActiveScene()->CreateNode("Model");
    Node* body = model->CreateChild("Body");
    Node* part = body->CreateChild("Part");
    part->SetLocalPosition({0, 1, 0});
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetShape(MeshShape::Sphere);
    auto centre = [&] { return renderer->WorldBounds().centre; };
    EXPECT_NEAR(centre().y, 1, 1e-4);
    const float radius = renderer->WorldBounds().radius;

    model->SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(centre().x, 5, 1e-4);
    // The roll turns the part's offset from (0, 1, 0) to (-1, 0, 0), so its centre is at 5 - 1 =
    // 4.
    body->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(centre().x, 4, 1e-4);
    EXPECT_NEAR(centre().y, 0, 1e-4);
    model->SetLocalScale({3, 3, 3});
    EXPECT_NEAR(renderer->WorldBounds().radius, 3 * radius, 1e-4);
    // The scale also stretches the offset: 5 - 3 * 1 = 2.
    EXPECT_NEAR(renderer->WorldMatrix().GetTranslation().x, 2, 1e-4);
    renderer->SetShape(MeshShape::Box);
    EXPECT_NEAR(renderer->WorldBounds().radius, 3 * BoundingRadius(MeshShape::Box), 1e-4);
}

TEST_F(UiFixture, LocalizedTextsFillOnStartAndRefreshWhileEnabled) {
    std::map<int, std::string> table{{1, "登录"}, {2, "注册"}};
    // The lambda holds the local table by reference, so later edits show at the next refresh, and
    // the provider must be cleared before the table goes out of scope.
    LocalizedText::SetProvider([&](int id) { return table.count(id) ? table[id] : std::string(); });
    Node* login = AddRect(canvasNode, "Login", {0, 0}, {100, 40});
    login->AddComponent<Text>();
    login->AddComponent<LocalizedText>()->SetTextId(1);
    Node* other = AddRect(canvasNode, "Other", {0, 0}, {100, 40});
    other->AddComponent<Text>();
    other->AddComponent<LocalizedText>()->SetTextId(99);
    loop.Step(0.016f);
    EXPECT_EQ(login->GetComponent<Text>()->GetText(), "登录");
    EXPECT_EQ(other->GetComponent<Text>()->GetText(), "");

    table = {{1, "Login"}, {99, "Other"}};
    // Inactive during the refresh, this text misses it, and becoming active again does not fetch
    // the new entry 99.
    other->SetActive(false);
    LocalizedText::RefreshAll();
    other->SetActive(true);
    EXPECT_EQ(login->GetComponent<Text>()->GetText(), "Login");
    EXPECT_EQ(other->GetComponent<Text>()->GetText(), "");
    LocalizedText::SetProvider(nullptr);
}

} // namespace
