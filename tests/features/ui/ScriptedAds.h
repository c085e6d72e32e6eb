#pragma once

#include "engine/ads/AdvertisingLibrary.h"

#include <stdexcept>
#include <string>
#include <vector>

// What the scripted provider was asked to do.
struct ScriptedAdCalls {
    std::vector<std::string> createdFor;
    int loads = 0;
    int shows = 0;
    // The provider's own failures, thrown from the next call.
    bool loadThrows = false;
    bool showThrows = false;
};

// A rewarded video whose provider events the test raises; like a real one, they reach the owner
// only in its next Update.
class ScriptedRewardedAd : public engine::RewardedAd {
public:
    explicit ScriptedRewardedAd(ScriptedAdCalls& calls) : m_Calls(calls) {}

    void LoadAd(const engine::AdRequest&) override {
        if (m_Calls.loadThrows)
            throw std::runtime_error("provider busy");
        ++m_Calls.loads;
        m_Loaded = false;
    }
    bool IsLoaded() const override { return m_Loaded; }
    void Show() override {
        if (m_Calls.showThrows)
            throw std::runtime_error("no activity");
        ++m_Calls.shows;
        m_Loaded = false;
    }

    void FinishLoading() {
        m_Loaded = true;
        NotifyLoaded();
    }
    void FailLoading(int code, std::string message) { NotifyFailedToLoad(code, std::move(message)); }
    void FailShowing() { NotifyFailedToShow(); }
    void EarnReward() { NotifyUserEarnedReward(); }
    void Close() { NotifyClosed(); }

private:
    ScriptedAdCalls& m_Calls;
    bool m_Loaded = false;
};

class ScriptedAdLibrary : public engine::AdvertisingLibrary {
public:
    explicit ScriptedAdLibrary(ScriptedAdCalls& calls, bool refuses = false)
        : m_Calls(calls), m_Refuses(refuses) {}

    std::unique_ptr<engine::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
        if (m_Refuses)
            throw std::runtime_error("provider not initialised");
        m_Calls.createdFor.push_back(adUnitId);
        return std::make_unique<ScriptedRewardedAd>(m_Calls);
    }

private:
    ScriptedAdCalls& m_Calls;
    bool m_Refuses;
};
