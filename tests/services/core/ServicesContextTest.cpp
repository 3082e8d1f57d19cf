/*
 * Checks that the static preference calls and the static root lookup go to whichever context is
 * current. A Scope makes its context current for a block, and leaving the block brings back the
 * one before it, or none.
 */
#include <gtest/gtest.h>

#include "engine/storage/PrefsStore.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesContext.h"
#include "services/data/ADataManager.h"
#include "support/ServicesHarness.h"
#include "support/TempDir.h"

namespace hh::services {

// Two runs side by side (a fixture and its replacement) must each read and write their own preferences.
TEST(ServicesContext, TypedValuesGoToTheCurrentContextsStoreOnly) {
    // Declared first so that the directory outlives the stores opened inside it.
    test::TempDir dir;
    auto firstStore = PrefsStore::Open(dir / "first.db");
    auto secondStore = PrefsStore::Open(dir / "second.db");
    ASSERT_TRUE(firstStore && secondStore);
    ServicesContext first;
    ServicesContext second;
    first.UsePrefs(firstStore->get());
    second.UsePrefs(secondStore->get());
    {
        const ServicesContext::Scope current(first);
        ADataManager::SetInt("COUNT", 4);
        {
            const ServicesContext::Scope inner(second);
            // The default of -1 differs from the stored 4, so a read that reached the first store
            // would show.
            EXPECT_EQ(ADataManager::GetInt("COUNT", -1), -1) << "another context's store is not read";
        }
        EXPECT_EQ(ADataManager::GetInt("COUNT", -1), 4);
    }
    EXPECT_EQ(ADataManager::GetInt("COUNT", -1), -1) << "outside every context reads give the default";
    ADataManager::SetInt("COUNT", 9);
    // Read from the store itself under the versioned name: still 4, so the 9 written outside the
    // scopes did not land there.
    EXPECT_EQ((*firstStore)->FindInt("COUNT1"), 4) << "outside every context writes are dropped";
}

TEST(ServicesContext, TheRootIsFoundOnlyThroughTheContextItWasBuiltIn) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    EXPECT_EQ(harness.Services().Root(), QuorvelManager::instance());
    ServicesContext other;
    {
        const ServicesContext::Scope current(other);
        EXPECT_EQ(QuorvelManager::instance(), nullptr) << "a fresh context has no root";
    }
    EXPECT_NE(QuorvelManager::instance(), nullptr);
}

} // namespace hh::services
