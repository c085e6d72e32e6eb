/*
 * Holds texts in a queue and, on a repeating 0.1 s tick, shows the front one through the pool,
 * then waits before taking the next.
 */
#include "app/TipsModule.h"

#include "app/Item_Tips.h"
#include "app/PoolManager.h"

TipsModule::TipsModule() {
    ClaimInstance();
}

void TipsModule::AddTips(std::string text) {
    m_ListTipsString.push_back(std::move(text));
}

void TipsModule::Start() {
    InvokeRepeating("UpdateTips", invokeUpdateTime, invokeUpdateTime, [this] { Tick(); });
}

void TipsModule::Tick() {
    if (m_IsWaiting) {
        m_CurWaitTime += invokeUpdateTime;
        // Compared with a little slack: five steps of 0.1 sum to just above 0.5 in floats.
        if (m_CurWaitTime > kWaitSeconds + invokeUpdateTime / 2) {
            m_IsWaiting = false;
            m_CurWaitTime = 0;
        }
        // The tick that ends the wait shows nothing itself: the sum reaches 0.6 on the sixth tick,
        // so the next text comes on the seventh, 0.7 s after the last.
        return;
    }
    if (m_ListTipsString.empty()) {
        return;
    }
    std::string text = std::move(m_ListTipsString.front());
    m_ListTipsString.pop_front();
    m_IsWaiting = true;
    PoolManager* pool = PoolManager::Instance();
    if (auto* tips = pool ? pool->ShowUI<Item_Tips>("Item_Tips") : nullptr) {
        tips->Init(text);
    }
}
