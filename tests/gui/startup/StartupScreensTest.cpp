#include "ClientHarness.h"
#include "ClientWindowTest.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Utf8.h"
#include "config/JsonModule.h"
#include "engine/sdl/Gl.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "net/session/ClientFightNpcModule.h"
#include "net/session/ClientLoginModule.h"
#include "net/socket/SocketClint.h"
#include "server/ServerOptions.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdlib>
#include <thread>

namespace {

// The login and role creation screens, checked by their pixels.
class StartupScreensTest : public ClientWindowTest {
protected:
    bool PumpUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            m_App->RunFrame(0);
            std::this_thread::yield();
        }
        return true;
    }

    AccountSteps Steps() {
        return {*m_Screens, [this] { m_App->RunFrame(0); },
                [this](const auto& condition) { return PumpUntil(condition); }};
    }

    engine::Screenshot Shoot(const char* name) {
        m_App->RunFrame(1.0f / 60);
        engine::Screenshot shot = m_App->Capture();
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        EXPECT_TRUE(shot.WritePng(std::filesystem::path(folder ? folder : ".") / name));
        return shot;
    }

    // Every character of the label's text has a glyph in the font, and the label's rectangle on
    // screen holds pixels of each coloured run's colour.
    void ExpectRendered(const engine::Screenshot& shot, const std::string& path) {
        SCOPED_TRACE(path);
        engine::Node* node = m_Screens->Shown(path);
        ASSERT_NE(node, nullptr);
        auto* text = node->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->GetText().empty());
        ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
        for (const engine::TextRun& run : text->Runs()) {
            for (char32_t c : Utf8::DecodeLenient(run.text))
                EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                    << "no glyph for U+" << std::hex << static_cast<uint32_t>(c);
            if (run.text.find_first_not_of(' ') != std::string::npos) {
                EXPECT_GT(PixelsOfColour(shot, engine::ScreenRectOf(*node), run.color), 20) << run.text;
            }
        }
    }

    struct Ink {
        int pixels = 0;
        // The area of the smallest box around those pixels.
        int boxArea = 0;
    };

    // Pixels of the rectangle close to the colour.
    static Ink InkOf(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour) {
        Ink ink;
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        int rectTop = kHeight - static_cast<int>(rect.y + rect.height);
        for (int y = std::max(0, rectTop); y < std::min(kHeight, rectTop + static_cast<int>(rect.height));
             ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); ++x) {
                engine::Rgba p = shot.At(x, y);
                int distance = std::abs(p.r - static_cast<int>(colour.r * 255)) +
                               std::abs(p.g - static_cast<int>(colour.g * 255)) +
                               std::abs(p.b - static_cast<int>(colour.b * 255));
                if (distance >= 60)
                    continue;
                ++ink.pixels;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ink.boxArea = ink.pixels ? (right - left + 1) * (bottom - top + 1) : 0;
        return ink;
    }

    static int PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour) {
        return InkOf(shot, rect, colour).pixels;
    }

    // Pixels of the rectangle that differ clearly from its corner, the backdrop of a preview.
    static int FigurePixels(const engine::Screenshot& shot, engine::Rect rect) {
        int left = static_cast<int>(rect.x) + 2;
        int top = kHeight - static_cast<int>(rect.y + rect.height) + 2;
        engine::Rgba backdrop = shot.At(left, top);
        int count = 0;
        for (int y = top; y < top + static_cast<int>(rect.height) - 4; ++y)
            for (int x = left; x < left + static_cast<int>(rect.width) - 4; ++x) {
                engine::Rgba p = shot.At(x, y);
                count +=
                    std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b) > 30
                        ? 1
                        : 0;
            }
        return count;
    }
};

TEST_F(StartupScreensTest, LoginScreenShowsItsChineseTexts) {
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    engine::Screenshot shot = Shoot("startup_login.png");
    for (const char* label :
         {"LoginUI/TextTitle", "LoginUI/TextAccount", "LoginUI/TextPassword", "LoginUI/BtnSetAccount/Text",
          "LoginUI/BtnSetPassword/Text", "LoginUI/BtnRegister/Text", "LoginUI/BtnLogin/Text"})
        ExpectRendered(shot, label);
}

class EnglishStartupScreensTest : public StartupScreensTest {
protected:
    SystemLanguage Language() const override { return SystemLanguage::English; }
};

TEST_F(EnglishStartupScreensTest, LoginScreenShowsItsEnglishTexts) {
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    engine::Screenshot shot = Shoot("startup_login_english.png");
    const std::pair<const char*, const char*> labels[] = {
        {"LoginUI/TextTitle", "Sealbound"},
        {"LoginUI/TextAccount", "Account"},
        {"LoginUI/TextPassword", "Password"},
        {"LoginUI/BtnSetAccount/Text", "Remember account"},
        {"LoginUI/BtnSetPassword/Text", "Remember password"},
        {"LoginUI/BtnRegister/Text", "Register"},
        {"LoginUI/BtnLogin/Text", "Log in"}};
    for (const auto& [path, english] : labels) {
        ExpectRendered(shot, path);
        EXPECT_EQ(m_Screens->Shown(path)->GetComponent<engine::Text>()->GetText(), english);
    }
    EXPECT_EQ(m_Screens->Shown("LoginUI/InputAccount")->GetComponent<engine::InputField>()->DisplayText(),
              "Please enter your account");
}

// Account names and passwords are typed in ASCII, which no text of the game needs to hold.
TEST_F(StartupScreensTest, TypedAsciiAccountRendersInTheLoginField) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    for (ImWchar c = 0x20; c <= 0x7E; ++c)
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "no glyph for U+" << std::hex << c;

    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    const std::string field = "LoginUI/InputAccount";
    engine::Rect rect = engine::ScreenRectOf(*m_Screens->Shown(field));
    engine::Color ink = m_Screens->Shown(field)->GetComponent<engine::InputField>()->TextColor();
    EXPECT_EQ(InkOf(Shoot("startup_login_empty.png"), rect, ink).pixels, 0) << "the placeholder is dimmed";
    ASSERT_TRUE(m_Screens->Replace(field, "Wq~7_@jX"));
    Ink typed = InkOf(Shoot("startup_login_typed.png"), rect, ink);
    // Crisp glyphs reach their full colour along their strokes and leave the ground between them.
    EXPECT_GT(typed.pixels, 100);
    EXPECT_LT(typed.pixels, typed.boxArea / 2);
}

// Characters no text of the game holds, outside the common set too, join the atlas as they are typed.
TEST_F(StartupScreensTest, TypedNameInRareChineseCharactersIsDrawnWithItsOwnGlyphs) {
    const std::string name = "龘靐齉爩";
    auto font = [] { return ImGui::GetIO().Fonts->Fonts[0]; };
    for (char32_t c : Utf8::DecodeLenient(name))
        ASSERT_EQ(font()->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << "already in the atlas";

    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    const std::string field = "LoginUI/InputAccount";
    engine::Rect rect = engine::ScreenRectOf(*m_Screens->Shown(field));
    ASSERT_TRUE(m_Screens->Replace(field, "????"));
    int fallback = FigurePixels(Shoot("startup_rare_fallback.png"), rect);
    ASSERT_TRUE(m_Screens->Replace(field, name));
    Shoot("startup_rare_first.png");
    int typed = FigurePixels(Shoot("startup_rare_name.png"), rect);
    for (char32_t c : Utf8::DecodeLenient(name)) {
        const ImFontGlyph* glyph = font()->FindGlyphNoFallback(static_cast<ImWchar>(c));
        ASSERT_NE(glyph, nullptr) << "no glyph for U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_GT(glyph->X1 - glyph->X0, font()->FontSize * 0.6f) << "a full-width glyph, not a box or a '?'";
    }
    // These dense characters leave far more ink than the four '?' the font falls back to.
    EXPECT_GT(typed, fallback * 3);
}

// Characters beyond the basic plane reach the field whole and are drawn: with their own glyph when
// the font has one (U+10400, which this font holds), as the fallback box otherwise (U+20000, which
// no installed font holds); never as the '?' of a character the drawing could not decode.
TEST_F(StartupScreensTest, CharactersBeyondTheBasicPlaneAreDrawnByGlyphOrFallbackBox) {
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    const std::string field = "LoginUI/InputAccount";
    const engine::Rect rect = engine::ScreenRectOf(*m_Screens->Shown(field));
    auto shoot = [&](const std::string& text, const char* file) {
        EXPECT_TRUE(m_Screens->Replace(field, text));
        EXPECT_EQ(m_Screens->Shown(field)->GetComponent<engine::InputField>()->GetText(), text)
            << "the field holds the code points as typed";
        Shoot(file);
        return Shoot(file);
    };
    auto differing = [&](const engine::Screenshot& a, const engine::Screenshot& b) {
        int count = 0;
        const int top = kHeight - static_cast<int>(rect.y + rect.height);
        for (int y = top; y < top + static_cast<int>(rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const engine::Rgba p = a.At(x, y);
                const engine::Rgba q = b.At(x, y);
                count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
            }
        return count;
    };
    const engine::Screenshot question = shoot("??", "startup_astral_question.png");
    const engine::Screenshot box = shoot("\uE000\uE000", "startup_astral_box.png");
    const engine::Screenshot missing = shoot("\U00020000\U00020000", "startup_astral_missing.png");
    const engine::Screenshot held = shoot("\U00010400\U00010400", "startup_astral_glyph.png");

    EXPECT_GT(differing(box, question), 20) << "the fallback box is not a '?'";
    EXPECT_EQ(differing(missing, box), 0) << "a character the font lacks shows the fallback box";
    EXPECT_GT(differing(held, box), 20) << "a character the font holds shows its own glyph";
    EXPECT_GT(differing(held, question), 20);
    int standIns = 0;
    for (const ImFontGlyph& glyph : ImGui::GetIO().Fonts->Fonts[0]->Glyphs)
        standIns += glyph.Codepoint >= 0xE000 && glyph.Codepoint <= 0xF8FF ? 1 : 0;
    EXPECT_EQ(standIns, 2) << "the box and the one glyph the font holds joined the atlas";
}

// The atlas lives in one GL channel; its pixels and the font file are not kept beside it.
TEST_F(StartupScreensTest, FontAtlasIsKeptOnlyAsAOneChannelTexture) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas->TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas->TexPixelsRGBA32, nullptr);
    EXPECT_TRUE(atlas->ConfigData.empty());
    ASSERT_TRUE(atlas->IsBuilt());

    GLint bound = 0;
    GLint format = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas->TexID)));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    EXPECT_EQ(format, GL_R8);
}

TEST_F(StartupScreensTest, RoleCreationScreenShowsTheThreeStarters) {
    ASSERT_TRUE(Steps().RegisterAndLogin("guiuser1", "secret12"));
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("UI_CreateRole") != nullptr; }));
    engine::Screenshot shot = Shoot("startup_create_role.png");
    const int starters[] = {21, 27, 30};
    for (int i = 0; i < 3; ++i) {
        std::string label = "UI_CreateRole/BtnMonster" + std::to_string(i) + "/Text";
        ExpectRendered(shot, label);
        const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(starters[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(m_Screens->Shown(label)->GetComponent<engine::Text>()->GetText(),
                  JsonModule::Instance()->GetLanguageStrById(row->idL_name));
    }
    ExpectRendered(shot, "UI_CreateRole/TextMonsterName");
    ExpectRendered(shot, "UI_CreateRole/TextNature");

    // Each starter chosen in turn stands in the preview, each drawn differently.
    std::vector<int> figures;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_Screens->Click("UI_CreateRole/BtnMonster" + std::to_string(i)));
        engine::Screenshot chosen = Shoot(("startup_create_role_" + std::to_string(i) + ".png").c_str());
        figures.push_back(
            FigurePixels(chosen, engine::ScreenRectOf(*m_Screens->Shown("UI_CreateRole/ImgPreview"))));
        EXPECT_GT(figures.back(), 1000) << "starter " << i << " in the preview";
    }
    EXPECT_NE(figures[0], figures[1]);
    EXPECT_NE(figures[1], figures[2]);
}

TEST_F(StartupScreensTest, GameSceneIsDrawnFromItsMainCameraAfterTheLoad) {
    AccountSteps steps = Steps();
    ASSERT_TRUE(steps.RegisterAndLogin("guiuser2", "secret12"));
    ASSERT_TRUE(steps.CreateRole("Guihero"));
    for (int frame = 0; frame < 400 && !m_Screens->InGameScene(); ++frame)
        m_App->RunFrame(1.0f / 60);
    ASSERT_TRUE(m_Screens->InGameScene());
    engine::Screenshot shot = Shoot("startup_game_scene.png");
    // The lower middle of the window looks down on the village's ground.
    engine::Rgba ground = shot.At(kWidth / 2, kHeight * 3 / 4);
    EXPECT_GT(ground.r + ground.g + ground.b, 150);
    EXPECT_NE(ground, shot.At(kWidth / 2, 5)) << "the ground differs from the sky";
}

// A wild battle in a window: the stage from the battle camera with both panels and the dialog
// line, the switch screen with its team-slot tile, then, in the automatic mode, the result screen
// with its reward tiles, and over it the skill replacement screen a level-up opens.
TEST_F(StartupScreensTest, WildBattleShowsTheStageItsScreensAndTilesThenTheResult) {
    AccountSteps steps = Steps();
    ASSERT_TRUE(steps.RegisterAndLogin("guiuser3", "secret12"));
    ASSERT_TRUE(steps.CreateRole("Guifighter"));
    for (int frame = 0; frame < 400 && !m_Screens->InGameScene(); ++frame)
        m_App->RunFrame(1.0f / 60);
    ASSERT_TRUE(m_Screens->InGameScene());
    // The request a wild group's touch sends; the world enters the battle on its answer.
    ClientFightNpcModule::Instance().BeginFightMonster_C2S(GameManager::Instance()->id_info, 4, 2);
    const auto playUntil = [this](const std::function<bool()>& condition, int frames) {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            m_App->RunFrame(1.0f / 30);
        return condition();
    };
    ASSERT_TRUE(playUntil([this] { return m_Screens->Shown("UI_Fight/NodeMenuPanel") != nullptr; }, 600));

    engine::Screenshot battle = Shoot("battle_in_progress.png");
    ExpectRendered(battle, "UI_Fight/NodeDialog/Text");
    ExpectRendered(battle, "UI_Fight/NodeRound/Text");
    for (const char* panel : {"UI_Fight/NodeOurPanel/NodeInfoPanel/Item_FightMonsterInfo/TextName",
                              "UI_Fight/NodeEnemyPanel/NodeInfoPanel/Item_FightMonsterInfo/TextName"})
        ExpectRendered(battle, panel);
    ExpectRendered(battle, "UI_Fight/NodeMenuPanel/NodeButtonSkill/Item_FightSkill/NodeContent/TextName");
    // The stage's ground fills the lower middle of the view from the battle camera.
    const engine::Rgba ground = battle.At(kWidth / 2, kHeight / 2 + 60);
    EXPECT_GT(ground.g, ground.r) << "the stage's green ground";
    EXPECT_GT(ground.g, ground.b);

    ASSERT_TRUE(m_Screens->Click("UI_Fight/NodeMenuPanel/ButtonSwitch"));
    const std::string slot = "UI_FightSwitchMonster/NodeItem/Content/Item_FightSwitchMonster/Node";
    ASSERT_TRUE(playUntil([&] { return m_Screens->Shown(slot) != nullptr; }, 30));
    engine::Screenshot switching = Shoot("battle_switch.png");
    ExpectRendered(switching, slot + "/TextName");
    ExpectRendered(switching, slot + "/ImageIcon/Item_UIFightMonster/TextHp");
    ExpectRendered(switching, slot + "/ImageIcon/Item_UIFightMonster/Item_Monster/TextLevel");
    const engine::Node* icon = m_Screens->Shown(slot + "/ImageIcon/Item_UIFightMonster/Item_Monster/ImgIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(FigurePixels(switching, engine::ScreenRectOf(*icon)), 300) << "the species icon is drawn";
    ASSERT_TRUE(m_Screens->Click("UI_FightSwitchMonster/ButtonBack"));

    ASSERT_TRUE(m_Screens->Click("UI_Fight/ButtonAuto"));
    ASSERT_TRUE(playUntil([this] { return m_Screens->Shown("FightFinishUI") != nullptr; }, 6000));
    ASSERT_TRUE(m_Screens->Shown("FightFinishUI/Panel/NodeWin"))
        << "a level-5 starter beats a level-2 monster";
    engine::Screenshot result = Shoot("battle_result.png");
    ExpectRendered(result, "FightFinishUI/Panel/NodeWin/TextTitle");
    ExpectRendered(result, "FightFinishUI/Panel/NodeWin/TextAddExp");
    // The gold of the win in its reward tile: the item's picture, its count and its name.
    ExpectRendered(result, "FightFinishUI/Panel/NodeRewards/Item_Reward/TextName");
    ExpectRendered(result, "FightFinishUI/Panel/NodeRewards/Item_Reward/Item_Item/TextNum");
    const engine::Node* gold =
        m_Screens->Shown("FightFinishUI/Panel/NodeRewards/Item_Reward/Item_Item/ImgIcon");
    ASSERT_NE(gold, nullptr);
    EXPECT_GT(FigurePixels(result, engine::ScreenRectOf(*gold)), 200) << "the gold's picture is drawn";

    // A level-up of a monster with four skills opens the replacement screen over the result; the
    // skills are filled here in the client's mirror only, and closing sends nothing.
    MonsterInfo& starter = *GameManager::Instance()->roleInfo->listMonsterInfo.front();
    starter.InitSkill({10001, 10201, 10207, 10004});
    EventCenter::BroadCast(EventListenerType::Monster_LevelUp, std::vector<int>{starter.id, 10, 11});
    ASSERT_TRUE(playUntil([this] { return m_Screens->Shown("UI_ChangeSkill/Panel") != nullptr; }, 30));
    engine::Screenshot change = Shoot("battle_change_skill.png");
    ExpectRendered(change, "UI_ChangeSkill/Panel/TextTitle");
    ExpectRendered(change, "UI_ChangeSkill/Panel/TextName");
    // The offered skill and the four kept ones, each with its nature's mark in the nature's colour.
    for (const char* tile :
         {"NewSkill", "NodeSkill/Skill0", "NodeSkill/Skill1", "NodeSkill/Skill2", "NodeSkill/Skill3"}) {
        const engine::Node* mark =
            m_Screens->Shown(std::string("UI_ChangeSkill/Panel/") + tile + "/ImgNature");
        ASSERT_NE(mark, nullptr) << tile;
        EXPECT_GT(PixelsOfColour(change, engine::ScreenRectOf(*mark),
                                 mark->GetComponent<engine::Image>()->GetColor()),
                  500)
            << tile;
    }
    ASSERT_TRUE(m_Screens->Click("UI_ChangeSkill/Panel/BtnClose"));
    ASSERT_TRUE(m_Screens->Click("FightFinishUI/Panel/ButtonBack"));
}

} // namespace

// The reconnect-or-quit notice over the world: a connection cut in the game scene shows it with its
// text and both buttons drawn inside its box, and reconnect logs the same role in again.
TEST_F(StartupScreensTest, ConnectionLostInTheWorldShowsTheReconnectNotice) {
    AccountSteps steps = Steps();
    ASSERT_TRUE(steps.RegisterAndLogin("guilost", "secret12"));
    ASSERT_TRUE(steps.CreateRole("Guilost"));
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->InGameScene(); }));
    const int32_t role = GameManager::Instance()->id_info;
    m_Screens->TakeLoginOK();
    SocketClint::Instance().Sever();
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("UI_ConnectLost") != nullptr; }));
    engine::Screenshot shot = Shoot("startup_connect_lost.png");
    for (const char* label :
         {"UI_ConnectLost/TextContent", "UI_ConnectLost/BtnReconnect/Text", "UI_ConnectLost/BtnQuit/Text"})
        ExpectRendered(shot, label);
    EXPECT_EQ(m_Screens->TipBox(),
              JsonModule::Instance()->GetLanguageStrById(GameManager::kHeartBeatLostTextId));
    const engine::Rect box = engine::ScreenRectOf(*m_Screens->Shown("UI_ConnectLost/ImgBg"));
    for (const char* part :
         {"UI_ConnectLost/TextContent", "UI_ConnectLost/BtnReconnect", "UI_ConnectLost/BtnQuit"}) {
        const engine::Rect rect = engine::ScreenRectOf(*m_Screens->Shown(part));
        EXPECT_TRUE(rect.x >= box.x && rect.y >= box.y && rect.x + rect.width <= box.x + box.width &&
                    rect.y + rect.height <= box.y + box.height)
            << part << " lies inside the notice's box";
    }

    ASSERT_TRUE(m_Screens->Click("UI_ConnectLost/BtnReconnect"));
    std::optional<int> login;
    ASSERT_TRUE(PumpUntil([&] { return (login = m_Screens->TakeLoginOK()).has_value(); }));
    EXPECT_EQ(login, 1);
    EXPECT_EQ(GameManager::Instance()->id_info, role);
    EXPECT_TRUE(m_Screens->InGameScene());
    EXPECT_FALSE(m_Screens->Shown("UI_ConnectLost"));
}

// A server whose registrations from this address are used up answers busy (its own code), which the
// register screen shows as its notice rather than leaving the player waiting without a word.
class BusyServerStartupScreensTest : public StartupScreensTest {
protected:
    void AdjustServer(server::ServerOptions& options) const override { options.registrationBurst = 0; }
};

TEST_F(BusyServerStartupScreensTest, RegisterScreenShowsTheBusyNotice) {
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("LoginUI") != nullptr; }));
    ASSERT_TRUE(m_Screens->Click("LoginUI/BtnRegister"));
    ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown("RegisterUI") != nullptr; }));
    for (const char* field :
         {"RegisterUI/InputAccount", "RegisterUI/InputPassword", "RegisterUI/InputPasswordAgain"})
        m_Screens->Shown(field)->GetComponent<engine::InputField>()->SetText(
            std::string(field).ends_with("Account") ? "busyuser" : "secret12");
    m_Screens->NewTips();
    ASSERT_TRUE(m_Screens->Click("RegisterUI/BtnRegister"));
    const std::string busy = JsonModule::Instance()->GetLanguageStrById(ClientLoginModule::kServerBusyText);
    ASSERT_FALSE(busy.empty());
    // The tip line shows its queue on a timer, so these frames move time on.
    std::vector<std::string> tips;
    for (int frame = 0; frame < 1200 && tips.empty(); ++frame) {
        m_App->RunFrame(1.0f / 60);
        tips = m_Screens->NewTips();
        std::this_thread::yield();
    }
    EXPECT_EQ(tips, std::vector<std::string>{busy});
    engine::Screenshot shot = Shoot("startup_register_busy.png");
    ExpectRendered(shot, "Item_Tips/ImgBg/TextTips");
    EXPECT_TRUE(m_Screens->Shown("RegisterUI")) << "the player stays on the register screen";
    const engine::Rect line = engine::ScreenRectOf(*m_Screens->Shown("Item_Tips/ImgBg"));
    for (const char* field :
         {"RegisterUI/InputAccount", "RegisterUI/InputPassword", "RegisterUI/InputPasswordAgain"})
        EXPECT_LE(engine::ScreenRectOf(*m_Screens->Shown(field)).y +
                      engine::ScreenRectOf(*m_Screens->Shown(field)).height,
                  line.y)
            << field << " stays clear of the rising line";
}
