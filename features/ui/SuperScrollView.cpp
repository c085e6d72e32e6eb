/*
 * Recycles a fixed set of row nodes over a longer list of data. InitCountent takes the rows and
 * the callback, sizes the content for the whole list and places the rows from index 0. After that
 * the scroll listener set in Awake works out the first visible index, and Place moves the rows and
 * refills them when that index changes.
 */
#include "features/ui/SuperScrollView.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

void SuperScrollView::LoadSettings(const nlohmann::json& settings) {
    engine::ReadSetting(settings, "itemHeight", itemHeight);
}

void SuperScrollView::SaveSettings(nlohmann::json& settings) const {
    settings["itemHeight"] = itemHeight;
}

void SuperScrollView::Awake() {
    if (auto* scroll = GetNode()->GetComponent<engine::ScrollRect>()) {
        m_Content = scroll->Content();
        scroll->onValueChanged.AddListener([this](engine::Vec2) { OnScrolled(); });
    }
}

void SuperScrollView::InitCountent(std::vector<engine::Node*> rows, int maxNum, UpdateItem update) {
    m_Rows = std::move(rows);
    m_Update = std::move(update);
    datasNum = maxNum;
    if (auto* scroll = GetNode()->GetComponent<engine::ScrollRect>())
        scroll->SetVerticalNormalizedPosition(1);
    if (auto* content = m_Content ? m_Content->GetComponent<engine::RectTransform>() : nullptr) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
        content->SetSizeDelta({content->SizeDelta().x, itemHeight * static_cast<float>(maxNum)});
    }
    for (engine::Node* row : m_Rows) {
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            // Anchor and pivot at the top centre make a row's position the offset of its top edge,
            // as Place expects.
            rect->SetAnchors({0.5F, 1}, {0.5F, 1});
            rect->SetPivot({0.5F, 1});
        }
    }
    // Placed even when firstIndex is already 0, because the rows, data or callback may be new.
    Place(0);
}

// The first row shows the data whose top has scrolled past the content's top edge.
void SuperScrollView::OnScrolled() {
    const auto* content = m_Content ? m_Content->GetComponent<engine::RectTransform>() : nullptr;
    if (!content || itemHeight <= 0)
        return;
    const int scrolledRows = static_cast<int>(std::floor(content->AnchoredPosition().y / itemHeight));
    // With itemHeight 100, 50 data and 8 rows, y = 250 gives first 2, and the upper limit is 42.
    // Pulling above the top (y = -30) floors to -1 and is clamped to 0; a list shorter than the
    // rows also stays at 0.
    const int first = std::clamp(scrolledRows, 0, std::max(0, datasNum - static_cast<int>(m_Rows.size())));
    if (first != firstIndex)
        Place(first);
}

void SuperScrollView::Place(int first) {
    firstIndex = first;
    lastIndex = first + static_cast<int>(m_Rows.size()) - 1;
    for (size_t k = 0; k < m_Rows.size(); ++k) {
        const int index = first + static_cast<int>(k);
        if (auto* rect = m_Rows[k]->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
        // Rows past the end of the data are hidden and not passed to the callback: with 3 data and
        // 8 rows, rows 3 to 7 go inactive, though lastIndex is still 7.
        m_Rows[k]->SetActive(index < datasNum);
        if (m_Update && index < datasNum)
            m_Update(*m_Rows[k], index);
    }
}
