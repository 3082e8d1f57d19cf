/*
 * Runs a table of templates that must fail, taking each through parsing and then building in a
 * world of its own, and checks the error of whichever stage failed.
 */
#include "support/BadJsonCases.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"

namespace hh::test {

void ExpectEachCaseFails(const BadJsonLoop& loop, std::span<const BadJsonCase> cases) {
    for (const BadJsonCase& c : cases) {
        World world;
        if (loop.registerTypes)
            loop.registerTypes(world);
        const std::string text = loop.wrap ? loop.wrap(c.text) : std::string(c.text);
        std::string error;
        if (Result<ObjectTemplate> parsed = ObjectTemplate::Parse(text, loop.fileName); !parsed) {
            error = parsed.ErrorMessage();
        } else {
            Result<std::vector<GameObject*>> built = parsed->InstantiateAll(world);
            // A fatal assertion: a template that builds ends the whole loop, so the cases after it
            // do not run.
            ASSERT_FALSE(built) << c.text;
            error = built.ErrorMessage();
        }
        const std::string expected = loop.expectedPrefix + c.expected;
        EXPECT_NE(error.find(expected), std::string::npos)
            << c.text << "\n  got:      " << error << "\n  expected: " << expected;
        // The count comes after a tick, to allow for removals that wait for one; zero seconds add
        // no simulated time.
        world.Tick(0.0f);
        EXPECT_EQ(world.ObjectCount(), 0u) << "a failed build leaves nothing behind: " << c.text;
    }
}

} // namespace hh::test
