/*
 * Checks the folder layering of the sources from two sides. A table of file and include pairs pins
 * down what CheckInclude answers: no value for an allowed include, a sentence naming both folders
 * for a refused one. ScanIncludes then goes over the tree under HH_TEST_SOURCES and returns how
 * many includes it saw and a list of breaks, which has to be empty.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/LayerOrder.h"

namespace hh::test {
namespace {

struct IncludeCase {
    const char* file;
    const char* included;
    const char* why; ///< null when allowed
};

TEST(Layers, CheckerAllowsOnlyTheSameOrAnEarlierFolder) {
    // Folders differ in grain: engine and game are ranked by subfolder, so engine/render may not
    // reach engine/ui, while framework and services count as one folder each, so framework/entity
    // may include framework/ui. A bare name such as LevelData.h counts as folder (src), which has
    // no rank, and is refused even from game/data.
    const IncludeCase cases[] = {
        // allowed
        {"game/data/LevelData.h", "game/data/SaturatingMath.h", nullptr},
        {"game/data/LevelData.h", "game/common/EntityData.h", nullptr},
        {"game/flow/ProcedureMain.cpp", "game/ui/UIExtension.h", nullptr},
        {"engine/render/Camera.cpp", "engine/core/Transform.h", nullptr},
        {"framework/entity/EntityManager.cpp", "framework/ui/UIForm.h", nullptr},
        {"services/ads/AdManager.cpp", "sdk/mediation/Mediation.h", nullptr},
        {"game/common/GameEntry.cpp", "services/core/Root.h", nullptr},
        {"app/Application.cpp", "game/flow/GameBoot.h", nullptr},
        // upward
        {"game/data/LevelData.h", "game/flow/ProcedureMain.h", "folder game/data may not include folder game/flow"},
        {"game/ui/UIMainForm.h", "game/entities/Character.h",
         "folder game/ui may not include folder game/entities"},
        {"framework/Base.cpp", "game/common/GameEntry.h", "folder framework may not include folder game/common"},
        {"engine/core/World.cpp", "framework/Object.h", "folder engine/core may not include folder framework"},
        {"services/ads/AdManager.cpp", "game/common/Constant.h",
         "folder services may not include folder game/common"},
        {"game/flow/GameBoot.cpp", "app/Options.h", "folder game/flow may not include folder app"},
        // sideways between engine folders: a later sibling is still upward
        {"engine/render/Camera.cpp", "engine/ui/Canvas.h", "folder engine/render may not include folder engine/ui"},
        {"engine/physics/Rigidbody.cpp", "engine/nav/NavMesh.h",
         "folder engine/physics may not include folder engine/nav"},
        // unknown folders
        {"tools/Dump.cpp", "engine/core/Log.h",
         "folder tools may not include folder engine/core (folder tools is not in the layer order)"},
        {"game/data/LevelData.h", "game/widgets/Dial.h",
         "folder game/data may not include folder game/widgets (folder game/widgets is not in the layer order)"},
        {"engine/core/Log.cpp", "engine/coreutils/Format.h",
         "folder engine/core may not include folder engine/coreutils (folder engine/coreutils is not in the layer "
         "order)"},
        {"game/data/LevelData.cpp", "LevelData.h",
         "folder game/data may not include folder (src) (folder (src) is not in the layer order)"},
    };
    for (const IncludeCase& c : cases) {
        const std::optional<std::string> why = CheckInclude(c.file, c.included);
        // A wrongly allowed include compares as "allowed" against the expected sentence, so the
        // empty optional is not dereferenced. In the other branch *why is evaluated only after the
        // expectation failed, when it holds a value.
        if (c.why)
            EXPECT_EQ(why.value_or("allowed"), c.why) << c.file << " includes " << c.included;
        else
            EXPECT_FALSE(why.has_value()) << c.file << " includes " << c.included << ": " << *why;
    }
}

TEST(Layers, EveryIncludeUnderSrcFollowsTheLayerOrder) {
    const LayerScan scan = ScanIncludes(HH_TEST_SOURCES);
    // Guards against a scan of a wrong or empty directory, which would find no breaks and pass.
    EXPECT_GT(scan.includes, 1000) << "the scan found too few includes under " << HH_TEST_SOURCES;
    for (const std::string& fault : scan.breaks)
        ADD_FAILURE() << fault;
}

} // namespace
} // namespace hh::test
