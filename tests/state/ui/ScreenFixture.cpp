/*
 * Reads labels off shown screens and writes items and money into the player's save.
 */
#include "ScreenFixture.h"

#include "engine/ui/Text.h"

std::string ScreenFixture::TextAt(const std::string& screen, const std::string& path) {
    // A missing screen, node or text component gives a "<no screen/path>" text, which cannot be
    // mistaken for an empty label.
    const engine::Node* root = Client().Shown(screen);
    const engine::Node* node = root ? root->Find(path) : nullptr;
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no " + screen + "/" + path + ">";
}

// Replaces the whole bag, so items left out of the list are gone.
void ScreenFixture::SetItems(const std::vector<std::pair<int32_t, int32_t>>& items) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        std::vector<server::ItemStack> stacks;
        for (auto [id, num] : items)
            stacks.push_back({id, num, ""});
        roles.ReplaceItems(m_RoleId, stacks);
    });
}

void ScreenFixture::SetMoney(int32_t gold, int32_t diamond) {
    EditSave(
        [&](server::Database&, server::RoleStore& roles) { roles.SetMoney(m_RoleId, gold, diamond, 0, 0); });
}
