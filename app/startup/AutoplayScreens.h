#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

// What autoplay sees and touches of the screens: widgets by path under the main canvas, the
// events the account screens broadcast, the queued tips and the tip box on show.
class AutoplayScreens {
public:
    AutoplayScreens();
    ~AutoplayScreens();
    AutoplayScreens(const AutoplayScreens&) = delete;
    AutoplayScreens& operator=(const AutoplayScreens&) = delete;

    // An active node at the path below the main canvas.
    engine::Node* Shown(std::string_view path) const;
    bool Click(std::string_view path) const;
    // The text of the shown label at the path; "?" when there is none, so a print shows the gap.
    std::string Label(std::string_view path) const;
    // The node's own label text, "?" likewise.
    static std::string LabelOf(const engine::Node* node);
    // Focuses the field, deletes what it holds, types the text and submits it.
    bool Replace(std::string_view path, std::string_view text) const;
    bool InGameScene() const;

    // Texts of queued tips that appeared since the last call, in order.
    std::vector<std::string> NewTips();
    // The text of the click-to-dismiss tip box, when one is shown.
    std::optional<std::string> TipBox() const;

    // Events seen since the last Take; each returns once.
    std::optional<int> TakeLoginOK();
    bool TakeRegisterOK();
    bool TakeCreateRoleOK();

private:
    engine::Node* Canvas() const;

    std::set<std::pair<const engine::Node*, std::string>> m_TipsOnShow;
    std::optional<int> m_LoginOK;
    bool m_RegisterOK = false;
    bool m_CreateRoleOK = false;
};
