#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "state/Define.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AdvertisingLibrary;
class RewardedAd;
} // namespace engine

// Keeps one rewarded video loaded and, once a shown video has both earned its reward and been
// closed, asks the server for the reward. The server decides and pays; this only reports that a
// video was watched in full. Attached to the root object; its notifications run in its Update.
class RewardAdModule : public engine::Component, public FirstInstance<RewardAdModule> {
public:
    // The desktop provider's ad unit; a store build sets its own account's id.
    static constexpr const char* kDefaultAdVideoUnitId = "sealbound-desktop-rewarded-video";

    std::string adVideoUnitId = kDefaultAdVideoUnitId;
    bool isVideoFinish = false;
    bool isVideoClose = false;
    AdType curVideoType = AdType::Null;
    std::vector<std::string> curArgs;

    // The first module made becomes the instance until it or its node is destroyed. It plays the
    // desktop provider's videos until another provider is given.
    RewardAdModule();
    ~RewardAdModule() override;

    void UseAdvertisingLibrary(std::unique_ptr<engine::AdvertisingLibrary> library);

    void Init();
    void CreateAndLoadRewardedAd();
    void ShowRewardAd(AdType type, std::vector<std::string> args);

    void HandleRewardedAdFailedToLoad(int code, const std::string& message);
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void CheckToReward();

    engine::RewardedAd* rewardedAd() const { return m_RewardedAd.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowRewardAdOrRefuse(AdType type);
    void RewardVideoAttr();

    std::unique_ptr<engine::AdvertisingLibrary> m_Library;
    std::unique_ptr<engine::RewardedAd> m_RewardedAd;
};
