/*
 * Builds node trees from JSON text, attaches one to a canvas and uses it as a player would, then
 * checks that trees survive saving, that bad input is refused with a logged error and that prefabs
 * load by name from a package. One login screen serves as the sample for most of this; its
 * behaviour component is registered by name so that the JSON can ask for it. Trees are owned by a
 * unique_ptr until they are handed to a parent node.
 */
#include "engine/prefab/Prefab.h"
#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"

#include "base/Log.h"

using namespace engine;

namespace {

// A behaviour as screens are written: it finds its parts by path when it wakes.
class LoginPanel : public Component {
public:
    int logins = 0;
    std::string account;

protected:
    // Relies on the children named here already existing, since the results of Find() are used
    // unchecked. The listener reads the account at the moment of the click, so it gets whatever
    // has been typed by then.
    void Awake() override {
        Find("BtnLogin")->GetComponent<Button>()->onClick.AddListener([this] {
            ++logins;
            account = Find("InputAccount")->GetComponent<InputField>()->GetText();
        });
    }
};

// Runs during static initialisation, so the type name is known before any test parses a prefab
// that contains it.
const ComponentRegistrar<LoginPanel> registerLoginPanel("LoginPanel");

// Anchors from 0 to 1 with size 0 stretch a node over its parent. LoginPanel is listed second, an
// order the round trip test depends on, and Hidden has a plain transform instead of a rect.
constexpr const char* kLoginPrefab = R"({
  "name": "LoginUI",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "sprite": "bg_login", "color": "#102030FF"}, {"type": "LoginPanel"}],
  "children": [
    {"name": "InputAccount", "rect": {"position": [0, 60], "size": [300, 50]},
     "components": [{"type": "Image"}, {"type": "InputField", "placeholder": "请输入账号", "characterLimit": 12}]},
    {"name": "BtnLogin", "rect": {"position": [0, -60], "size": [160, 60]},
     "components": [{"type": "Image", "sprite": "btn_blue"}, {"type": "Button"}],
     "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                   "components": [{"type": "Text", "text": "登录", "fontSize": 30, "alignment": "MiddleCenter"}]}]},
    {"name": "Hidden", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}
  ]
})";

TEST_F(UiFixture, PrefabBehaviourWakesOnAttachAndDrivesItsScreen) {
    std::unique_ptr<Node> tree = Prefab::InstantiateText(kLoginPrefab);
    ASSERT_TRUE(tree);
    auto* panel = tree->GetComponent<LoginPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tree->Find("BtnLogin/Text")->GetComponent<Text>()->GetText(), "登录");
    EXPECT_EQ(tree->GetComponent<Image>()->GetColor().ToHex(), "#102030FF");
    // Ownership moves to the canvas but the node itself stays put, so panel can still be used
    // afterwards.
    canvasNode->AddChild(std::move(tree));

    // The text is 10 characters long, under the limit of 12, so it must arrive whole. A login
    // count of exactly 1 also shows that the listener was added only once.
    ASSERT_TRUE(test::Type(*canvasNode, "LoginUI/InputAccount", "player_one"));
    ASSERT_TRUE(test::Click(*canvasNode, "LoginUI/BtnLogin"));
    EXPECT_EQ(panel->logins, 1);
    EXPECT_EQ(panel->account, "player_one");
}

// Compares two serialized forms, not the sample text, so key order or written defaults don't
// matter. A setting dropped by the first load would be absent from both, which is why single
// values are checked as well.
TEST(PrefabFormat, SerializeRoundTripsEverySetting) {
    std::unique_ptr<Node> first = Prefab::InstantiateText(kLoginPrefab);
    ASSERT_TRUE(first);
    nlohmann::json once = Prefab::Serialize(*first);
    std::unique_ptr<Node> second = Prefab::Instantiate(once);
    ASSERT_TRUE(second);
    EXPECT_EQ(Prefab::Serialize(*second), once);

    Node* hidden = second->Find("Hidden");
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_EQ(hidden->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(hidden->LocalScale(), (Vec3{2, 2, 2}));
    auto* field = second->Find("InputAccount")->GetComponent<InputField>();
    EXPECT_EQ(field->Placeholder(), "请输入账号");
    EXPECT_EQ(field->CharacterLimit(), 12);
    EXPECT_EQ(second->Find("BtnLogin")->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, -60}));
    EXPECT_EQ(once["components"][1]["type"], "LoginPanel");

    std::unique_ptr<Node> clone = Prefab::Clone(*second);
    // Renaming a node in the clone must leave the source tree untouched, so the copy has to be
    // deep.
    clone->Find("BtnLogin")->SetName("Changed");
    EXPECT_NE(second->Find("BtnLogin"), nullptr);
}

struct BadPrefab {
    const char* name;
    const char* text;
    const char* error;
};

class BadPrefabs : public ::testing::TestWithParam<BadPrefab> {};

// The inputs fail at different depths: the syntax, the root type, one element of a vector and one
// component setting. Each has to refuse the whole prefab, and error is only a part of the logged
// message.
TEST_P(BadPrefabs, AreRefusedWithAnError) {
    CapturedLog log;
    EXPECT_EQ(Prefab::InstantiateText(GetParam().text), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << log.Texts(LogLevel::Error).size();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabs,
    ::testing::Values(BadPrefab{"NotJson", "{\"name\": ", "not valid JSON"},
                      BadPrefab{"NotObject", "[1, 2]", "must be an object"},
                      BadPrefab{"BadVector", R"({"position": [1, "x", 3]})", "array of numbers"},
                      BadPrefab{"BadColour", R"({"components": [{"type": "Image", "color": "red"}]})",
                                "expected a colour"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a malformed value, an unknown type costs only that component: the node is built, and the
// component listed after it is still added.
TEST(PrefabFormat, UnknownComponentIsLoggedAndSkipped) {
    CapturedLog log;
    auto node =
        Prefab::InstantiateText(R"({"name": "A", "components": [{"type": "Nope"}, {"type": "Image"}]})");
    ASSERT_TRUE(node);
    EXPECT_NE(node->GetComponent<Image>(), nullptr);
    EXPECT_EQ(node->Components().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type 'Nope'"));
}

TEST(PrefabFormat, InstantiatesFromAPackageOpenedThroughTheOpener) {
    // The opener is shared by all calls to AssetPackage::Open(), so the test puts it back to null
    // at the end. An exception thrown here must reach the caller as a null package and an error in
    // the log.
    AssetPackage::SetOpener([](const std::string& path) -> std::unique_ptr<AssetPackage> {
        if (path != "templates/ui/loadingui/loginui.bundle3d")
            throw std::runtime_error("no such file");
        auto package = std::make_unique<MemoryAssetPackage>();
        package->Add("LoginUI", kLoginPrefab);
        return package;
    });
    CapturedLog log;
    auto package = AssetPackage::Open("templates/ui/loadingui/loginui.bundle3d");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->AssetNames(), (std::vector<std::string>{"LoginUI"}));
    auto node = Prefab::Instantiate(*package, "LoginUI");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Name(), "LoginUI");
    // A name the package doesn't hold gives null and an error, just as a package that can't be
    // opened does.
    EXPECT_EQ(Prefab::Instantiate(*package, "RegisterUI"), nullptr);
    EXPECT_EQ(AssetPackage::Open("missing.bundle3d"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no prefab 'RegisterUI'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no such file"));
    AssetPackage::SetOpener(nullptr);
}

} // namespace
