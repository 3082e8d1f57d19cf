#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ContextScope.h"

namespace hh {
namespace {

struct Layer {
    int id = 0;
};
using Scope = ContextScope<Layer>;

} // namespace

TEST(ContextScope, TheLatestLiveScopeIsCurrentWhateverOrderScopesEndIn) {
    EXPECT_EQ(Scope::Current(), nullptr) << "nothing is current outside every scope";
    Layer first{1};
    Layer second{2};
    auto outer = std::make_unique<Scope>(first);
    EXPECT_EQ(Scope::Current(), &first);
    {
        const Scope inner(second);
        EXPECT_EQ(Scope::Current(), &second);
    }
    EXPECT_EQ(Scope::Current(), &first) << "an inner scope gives the outer one back";

    // A fixture replaced by a new one: the new scope begins before the old one ends.
    auto replacement = std::make_unique<Scope>(second);
    outer.reset();
    EXPECT_EQ(Scope::Current(), &second) << "the old scope ending takes only itself away";
    replacement.reset();
    EXPECT_EQ(Scope::Current(), nullptr);
}

} // namespace hh
