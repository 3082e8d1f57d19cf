/*
 * Turns a loaded template into a live object in two checked steps, load and build.
 */
#include "support/BuiltLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace hh::test {

GameObject& BuiltLayout(World& world, Result<ObjectTemplate> loaded, GameObject* parent) {
    if (!loaded.Ok())
        ADD_FAILURE() << loaded.ErrorMessage();
    // ADD_FAILURE records the message but lets the function go on, so this assertion is what
    // guards the dereference below.
    HH_ASSERT(loaded.Ok(), "the layout does not load");
    Result<GameObject*> root = loaded->Instantiate(world, parent);
    if (!root.Ok())
        ADD_FAILURE() << root.ErrorMessage();
    HH_ASSERT(root.Ok(), "the layout does not build");
    return **root;
}

} // namespace hh::test
