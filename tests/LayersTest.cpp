/*
 * Checks the project's layer order, in which a folder may include only itself and folders earlier
 * in the order. Two tests feed the include checkers fixed pairs with the exact verdict expected;
 * the other two scan the real sources, and one of them also reads the library link graph. The
 * table tests show that the rules themselves refuse what they should, which gives the scan of the
 * sources its meaning.
 */
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "support/LayerOrder.h"

namespace hh::test {
namespace {

// One row of a table: the including file's path, the text of its include and the refusal expected
// word for word.
struct IncludeCase {
    const char* file;
    const char* included;
    const char* why; ///< null when allowed
};

template <class Checker>
void ExpectVerdicts(std::span<const IncludeCase> cases, Checker check) {
    for (const IncludeCase& c : cases) {
        const std::optional<std::string> why = check(c.file, c.included);
        // A missing verdict is turned into "allowed", so a rule that fails to refuse shows up as a
        // readable mismatch against the expected sentence.
        if (c.why)
            EXPECT_EQ(why.value_or("allowed"), c.why) << c.file << " includes " << c.included;
        else
            EXPECT_FALSE(why.has_value()) << c.file << " includes " << c.included << ": " << *why;
    }
}

TEST(Layers, CheckerAllowsOnlyTheSameOrAnEarlierFolder) {
    // Files under engine and game are judged by their subfolder, while services and framework
    // count as one folder each, which is why framework/entity may include framework/ui. A path
    // with no folder, such as a bare "LevelData.h", is reported as "(src)" and refused as unknown.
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
        {"engine/tween/Tween.h", "engine/cable/Cable.h", "folder engine/tween may not include folder engine/cable"},
        {"engine/storage/SaveStore.cpp", "engine/kits/Joystick.h",
         "folder engine/storage may not include folder engine/kits"},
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
    ExpectVerdicts(cases, CheckInclude);
}

// A wrapped library's header is refused outside its own module, whatever the layer order says:
// sqlite3.h passes in engine/storage and not in game/data. By contrast, fmt/format.h passes even
// in game/flow.
TEST(Layers, CheckerKeepsEachWrappedLibraryInsideItsModule) {
    const IncludeCase cases[] = {
        {"engine/storage/SqliteFile.cpp", "sqlite3.h", nullptr},
        {"services/ui/Sha256OpenSsl.cpp", "openssl/evp.h", nullptr},
        {"engine/physics/PhysicsWorld.cpp", "btBulletDynamicsCommon.h", nullptr},
        {"game/flow/GameBoot.cpp", "fmt/format.h", nullptr},
        {"game/data/SavedProgress.cpp", "sqlite3.h",
         "folder game/data may not include <sqlite3.h>: SQLite stays inside engine/storage"},
        {"engine/platform/WebPost.cpp", "openssl/sha.h",
         "folder engine/platform may not include <openssl/sha.h>: OpenSSL stays inside services"},
        {"game/entities/Weight.cpp", "LinearMath/btVector3.h",
         "folder game/entities may not include <LinearMath/btVector3.h>: Bullet stays inside engine/physics"},
    };
    ExpectVerdicts(cases, CheckOutsideInclude);
}

TEST(Layers, EveryIncludeUnderSrcFollowsTheLayerOrder) {
    const LayerScan scan = ScanIncludes(HH_TEST_SOURCES);
    // A wrong source path could yield no includes and so no breaks; the lower bound keeps such an
    // empty scan from passing.
    EXPECT_GT(scan.includes, 1000) << "the scan found too few includes under " << HH_TEST_SOURCES;
    for (const std::string& fault : scan.breaks)
        ADD_FAILURE() << fault;
}

// Works in two directions: no library may link one of a later folder, and each include between
// folders must be backed by the link graph.
TEST(Layers, LibraryLinksFollowTheLayerOrderAndCoverEveryIncludeBetweenFolders) {
    const LinkGraph links = ReadLinkGraph(HH_TEST_LAYER_LINKS);
    const std::span<const std::string_view> folders = LayerFolders();
    for (size_t index = 0; index < folders.size(); ++index) {
        const std::string library = LibraryOf(folders[index]);
        const auto found = links.find(library);
        if (found == links.end()) {
            ADD_FAILURE() << "folder " << folders[index] << " builds no library " << library << " in "
                          << HH_TEST_LAYER_LINKS;
            // There are no links to walk for a missing library; going on lets one run report the
            // other folders too.
            continue;
        }
        for (size_t later = index + 1; later < folders.size(); ++later)
            for (const std::string& linked : found->second)
                EXPECT_NE(linked, LibraryOf(folders[later]))
                    << library << " links " << linked << ", a library of a later folder";
    }
    const LayerScan scan = ScanIncludes(HH_TEST_SOURCES);
    // Stops here on an empty scan, because the loop below would then check nothing and pass.
    ASSERT_FALSE(scan.uses.empty());
    for (const auto& [folder, used] : scan.uses)
        for (const std::string& usedFolder : used)
            EXPECT_TRUE(Reaches(links, LibraryOf(folder), LibraryOf(usedFolder)))
                << "folder " << folder << " includes folder " << usedFolder << " but " << LibraryOf(folder)
                << " does not link " << LibraryOf(usedFolder);
}

} // namespace
} // namespace hh::test
