#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

// A vertical list that shows many data rows with a few reused row nodes: as the content scrolls,
// the rows are laid out again at the data indexes now in view and each is told its new index. On
// the node of a ScrollRect whose content it fills. Setting: `itemHeight`.
class SuperScrollView : public engine::Component {
public:
    using UpdateItem = std::function<void(engine::Node& row, int index)>;

    float itemHeight = 100;
    int datasNum = 0;
    int firstIndex = 0;
    int lastIndex = -1;

    // Scrolls to the top, shows data 0.. in the rows (top-down) and sizes the content for maxNum rows.
    void InitCountent(std::vector<engine::Node*> rows, int maxNum, UpdateItem update);
    const std::vector<engine::Node*>& itemList() const { return m_Rows; }

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Awake() override;

private:
    void OnScrolled();
    void Place(int first);

    engine::Node* m_Content = nullptr;
    std::vector<engine::Node*> m_Rows;
    UpdateItem m_Update;
};
