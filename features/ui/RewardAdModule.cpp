/*
 * Plays a rewarded video and turns a completed view into a server request. Init creates the ad and
 * starts loading it; ShowRewardAd then records what the video is for and starts playback. The ad's
 * handlers set one flag for the earned reward and one for the close, and CheckToReward acts when
 * both are set. Closing also loads the next video into the same ad object, which Update drives
 * frame by frame.
 */
#include "features/ui/RewardAdModule.h"

#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "base/TextTranslation.h"
#include "engine/ads/DesktopAdLibrary.h"
#include "engine/core/Time.h"
#include "net/session/ClientMonsterModule.h"

#include <charconv>
#include <stdexcept>

namespace {

// The video re-roll: refresh type 2 of the monster re-roll request.
constexpr int32_t kRefreshByVideo = 2;

void AddTips(std::string text) {
    if (TipsModule* tips = TipsModule::Instance())
        tips->AddTips(std::move(text));
}

void LogFailure(const std::string& where, const std::exception& failure) {
    Log::Error(where + ": " + failure.what());
}

// The whole text as a decimal int; throws otherwise.
int32_t ParseMonsterId(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number followed by other text is refused: "12a" yields 12 but stops before the "a", so
    // stop differs from end. "3000000000" is refused as out of range for 32 bits.
    if (error != std::errc() || stop != end || text.empty())
        throw std::invalid_argument("not a monster id: \"" + text + "\"");
    return value;
}

} // namespace

RewardAdModule::RewardAdModule() : m_Library(std::make_unique<engine::DesktopAdLibrary>()) {
    ClaimInstance();
}

// Defined here because destroying the unique_ptr members needs the complete engine types, which
// the header only forward-declares.
RewardAdModule::~RewardAdModule() = default;

void RewardAdModule::OnDestroy() {
    ReleaseInstance();
}

// Takes ownership of the library but leaves an ad that already exists alone, so call it before
// Init for the first ad to come from it.
void RewardAdModule::UseAdvertisingLibrary(std::unique_ptr<engine::AdvertisingLibrary> library) {
    m_Library = std::move(library);
}

void RewardAdModule::Init() {
    Log::Error("初始化广告");
    if (!m_Library) {
        Log::Error("初始化激励视频出错: no advertising library");
        return;
    }
    CreateAndLoadRewardedAd();
}

void RewardAdModule::CreateAndLoadRewardedAd() {
    try {
        m_RewardedAd = m_Library->CreateRewardedAd(adVideoUnitId);
        // The handlers go in before LoadAd so that a load failure has somewhere to report.
        m_RewardedAd->SetHandlers({
            .onAdLoaded = {},
            .onAdFailedToLoad =
                [this](int code, const std::string& message) { HandleRewardedAdFailedToLoad(code, message); },
            .onAdOpening = {},
            .onAdFailedToShow = [this] { HandleRewardedAdFailedToShow(); },
            .onUserEarnedReward = [this] { HandleUserEarnedReward(); },
            .onAdClosed = [this] { HandleRewardedAdClosed(); },
        });
        m_RewardedAd->LoadAd(engine::AdRequest::Default());
    } catch (const std::exception& failure) {
        LogFailure("Error, CreateAndLoadRewardedAd", failure);
    }
}

void RewardAdModule::ShowRewardAd(AdType type, std::vector<std::string> args) {
    // The arguments are kept until the video has ended, since the reward request is built from
    // them only then.
    curArgs = std::move(args);
    try {
        ShowRewardAdOrRefuse(type);
    } catch (const std::exception& failure) {
        LogFailure("Error, ShowRewardAd", failure);
    }
}

void RewardAdModule::ShowRewardAdOrRefuse(AdType type) {
    if (!m_RewardedAd) {
        Log::Error("激励视频为空");
        AddTips("激励视频为空");
        // A refused show clears the type, so no later notification can pay for it.
        curVideoType = AdType::Null;
        return;
    }
    if (!m_RewardedAd->IsLoaded()) {
        AddTips("激励视频播放失败");
        curVideoType = AdType::Null;
        return;
    }
    curVideoType = type;
    // Both flags still hold the previous video's result. Left true, they would let the first
    // notification of this video pay before the second one arrived.
    isVideoFinish = false;
    isVideoClose = false;
    m_RewardedAd->Show();
}

// A failed load is not retried: the next chance is the load after the next close.
void RewardAdModule::HandleRewardedAdFailedToLoad(int code, const std::string& message) {
    AddTips(TextTranslation::Translate("视频未准备好,code:") + std::to_string(code) + ",message:" + message);
}

void RewardAdModule::HandleRewardedAdFailedToShow() {
    AddTips("激励视频播放失败");
}

void RewardAdModule::HandleUserEarnedReward() {
    isVideoFinish = true;
    CheckToReward();
}

// The reward is checked before the next load starts. If the reward was earned first, that call
// found isVideoClose false and did nothing, so this one sends the request.
void RewardAdModule::HandleRewardedAdClosed() {
    isVideoClose = true;
    CheckToReward();
    try {
        m_RewardedAd->LoadAd(engine::AdRequest::Default());
    } catch (const std::exception& failure) {
        LogFailure("Error, HandleRewardedAdClosed", failure);
    }
}

// The reward goes out once both notifications are in, whichever came first; the type then goes
// back to Null so that nothing pays twice.
void RewardAdModule::CheckToReward() {
    if (!isVideoFinish || !isVideoClose)
        return;
    if (curVideoType == AdType::Video_Attr) {
        try {
            // May throw when the stored argument is not a decimal id; the failure is logged here
            // so that the close handler still goes on to load the next video.
            RewardVideoAttr();
        } catch (const std::exception& failure) {
            LogFailure("Error, CheckToReward", failure);
            return;
        }
    }
    curVideoType = AdType::Null;
}

void RewardAdModule::RewardVideoAttr() {
    if (curArgs.empty()) {
        if (PoolManager* pools = PoolManager::Instance())
            pools->ShowUIClickTips("激励视频奖励出了问题");
        return;
    }
    // Only the first argument is used: the monster id that the confirmation panel was given as
    // text.
    ClientMonsterModule::Instance().MonsterRefreshAttr_C2S(ParseMonsterId(curArgs.front()), kRefreshByVideo);
}

// Runs on unscaled time, so the game's time scale does not slow or stop the ad.
void RewardAdModule::Update() {
    if (m_RewardedAd)
        m_RewardedAd->Update(engine::Time::UnscaledDeltaTime());
}
