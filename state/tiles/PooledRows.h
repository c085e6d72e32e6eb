#pragma once

#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

#include <string_view>
#include <vector>

namespace screen {

// Keeps a scrolled list at `count` rows of the pool's prefab under `content`, reusing the rows it
// holds from one refresh to the next: surplus rows go back to the pool, missing ones come from it
// (fewer when it has none), and the content is made as tall as the rows held. The caller fills them.
template <class Row>
void FitPooledRows(std::vector<Row*>& rows, size_t count, std::string_view prefab, engine::Node& content,
                   float rowHeight, float rowGap) {
    PoolManager& pool = *PoolManager::Instance();
    while (rows.size() > count) {
        pool.putPoolObj(rows.back()->GetNode(), PoolType::GameUI);
        rows.pop_back();
    }
    while (rows.size() < count) {
        auto* row = pool.GetPoolObj<Row>(prefab, PoolType::GameUI, &content);
        if (!row)
            break;
        rows.push_back(row);
    }
    if (auto* rect = content.GetComponent<engine::RectTransform>()) {
        const auto held = static_cast<float>(rows.size());
        rect->SetSizeDelta({rect->SizeDelta().x, held * rowHeight + held * rowGap});
    }
}

} // namespace screen
