#pragma once

#include "engine/ads/AdvertisingLibrary.h"
#include "engine/ads/DesktopRewardedAd.h"

namespace engine {

// The desktop's advertising provider: every slot plays our own short video.
class DesktopAdLibrary : public AdvertisingLibrary {
public:
    explicit DesktopAdLibrary(DesktopAdTiming timing = {}) : m_Timing(timing) {}

    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

private:
    DesktopAdTiming m_Timing;
};

} // namespace engine
