/*
 * Checks that ad notifications are held until Update and then delivered in order on the thread
 * that calls it. A small ad class raises them from a worker thread or from Show, and the handlers
 * record what arrives and where.
 */
#include "engine/ads/RewardedAd.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A provider whose notifications come from a thread of its own, as a mobile library's do.
class ThreadedAd : public engine::RewardedAd {
public:
    void LoadAd(const engine::AdRequest&) override {
        std::thread worker([this] {
            NotifyFailedToLoad(3, "no fill");
            NotifyLoaded();
        });
        // Joining here means both notifications have been raised when LoadAd returns, so the tests
        // need no waiting.
        worker.join();
    }
    bool IsLoaded() const override { return false; }
    void Show() override { NotifyClosed(); }
};

TEST(RewardedAdTest, NotificationsFromAnotherThreadRunInOrderOnlyInsideUpdateOnTheCallingThread) {
    ThreadedAd ad;
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    engine::RewardedAdHandlers handlers;
    handlers.onAdLoaded = [&] {
        seen.push_back("loaded");
        threads.push_back(std::this_thread::get_id());
    };
    handlers.onAdFailedToLoad = [&](int code, const std::string& message) {
        seen.push_back("failed " + std::to_string(code) + " " + message);
        threads.push_back(std::this_thread::get_id());
    };
    ad.SetHandlers(handlers);
    ad.LoadAd(engine::AdRequest::Default());
    EXPECT_TRUE(seen.empty());

    ad.Update(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed 3 no fill", "loaded"}));
    // Both handlers ran on the test's thread, although the worker raised the notifications.
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));

    // Delivered notifications are gone, so a second Update repeats nothing.
    ad.Update(0);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RewardedAdTest, ANotificationRaisedByAHandlerWaitsForTheNextUpdate) {
    ThreadedAd ad;
    int closed = 0;
    engine::RewardedAdHandlers handlers;
    // Show raises "closed" while Update is still delivering, so it must wait for the next call.
    // The load failure raised earlier has no handler here and is passed over.
    handlers.onAdLoaded = [&] { ad.Show(); };
    handlers.onAdClosed = [&] { ++closed; };
    ad.SetHandlers(handlers);
    ad.LoadAd(engine::AdRequest::Default());
    ad.Update(0);
    EXPECT_EQ(closed, 0);
    ad.Update(0);
    EXPECT_EQ(closed, 1);
}

} // namespace
