/*
 * Gives each slot it makes a copy of the library's timing.
 */
#include "engine/ads/DesktopAdLibrary.h"

namespace engine {

std::unique_ptr<RewardedAd> DesktopAdLibrary::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<DesktopRewardedAd>(adUnitId, m_Timing);
}

} // namespace engine
