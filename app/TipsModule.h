#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <deque>
#include <string>

// The queued tip line: texts added here appear one at a time as "Item_Tips", in the order they
// were added, at least 0.7 s apart while the queue is full.
class TipsModule : public engine::Component, public FirstInstance<TipsModule> {
public:
    static constexpr float invokeUpdateTime = 0.1f;
    static constexpr float kWaitSeconds = 0.5f;

    // The first tips module made becomes the instance until it is destroyed.
    TipsModule();

    void AddTips(std::string text);

    const std::deque<std::string>& listTipsString() const { return m_ListTipsString; }
    bool isWaiting() const { return m_IsWaiting; }

protected:
    void Start() override;

private:
    void Tick();

    std::deque<std::string> m_ListTipsString;
    bool m_IsWaiting = false;
    float m_CurWaitTime = 0;
};
