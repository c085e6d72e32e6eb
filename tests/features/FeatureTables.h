#pragma once

#include "config/JsonModule.h"
#include "config/LanguageSetting.h"
#include "state/Common.h"

#include <gtest/gtest.h>

// The game's own tables as the build packs them, installed as the table instance while the
// fixture lives; the shared generator is seeded so every run draws the same.
class FeatureTables : public ::testing::Test {
protected:
    FeatureTables() : tables(SB_DATA_DIR) {
        Common::SeedRandom(20261223);
        LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    }
    ~FeatureTables() override {
        Common::SeedRandom(1);
        LanguageSetting::Reset();
    }

    void SetUp() override { ASSERT_TRUE(tables.Init()); }

    JsonModule tables;
};
