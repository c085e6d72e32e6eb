#pragma once

#include "engine/ads/RewardedAd.h"

#include <memory>
#include <string>

namespace engine {

// The advertising provider: it makes rewarded-video slots for ad unit ids of its account.
class AdvertisingLibrary {
public:
    virtual ~AdvertisingLibrary() = default;

    // Throws (std::exception) when the provider cannot make one.
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

} // namespace engine
