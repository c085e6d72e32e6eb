#include "base/FirstInstance.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A service that takes the slot when made, as the tips or pool modules do.
class MadeService : public FirstInstance<MadeService> {
public:
    MadeService() { ClaimInstance(); }
    using FirstInstance::IsInstance;
};

// A service that takes it when it wakes and lets go when its node goes, as the game manager does.
class WokenService : public FirstInstance<WokenService> {
public:
    bool Wake() { return ClaimInstance(); }
    void Destroyed() { ReleaseInstance(); }
    using FirstInstance::IsInstance;
};

TEST(FirstInstance, TheFirstMadeHoldsItUntilItGoesAndLaterOnesStayInert) {
    EXPECT_EQ(MadeService::Instance(), nullptr);
    std::optional<MadeService> first(std::in_place);
    {
        MadeService second;
        EXPECT_EQ(MadeService::Instance(), &*first);
        EXPECT_FALSE(second.IsInstance());
    }
    EXPECT_EQ(MadeService::Instance(), &*first) << "an inert one going leaves the instance";

    first.reset();
    EXPECT_EQ(MadeService::Instance(), nullptr);
    MadeService third;
    EXPECT_EQ(MadeService::Instance(), &third);
}

TEST(FirstInstance, AServiceThatClaimsOnWakingHoldsItFromThenUntilReleased) {
    WokenService first;
    WokenService second;
    EXPECT_EQ(WokenService::Instance(), nullptr) << "made is not woken";
    EXPECT_TRUE(second.Wake());
    EXPECT_FALSE(first.Wake());
    EXPECT_EQ(WokenService::Instance(), &second);

    first.Destroyed();
    EXPECT_EQ(WokenService::Instance(), &second) << "one that never held it cannot free it";
    second.Destroyed();
    EXPECT_EQ(WokenService::Instance(), nullptr);
    EXPECT_TRUE(first.Wake());
    EXPECT_TRUE(first.IsInstance());
}

} // namespace
