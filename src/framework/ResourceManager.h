#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ObjectTemplate.h"
#include "framework/Object.h"

namespace hh::fw {

/// A loaded asset: the file's text, and for object templates and scenes the parsed template.
struct Asset {
    std::string name;
    std::filesystem::path file;
    std::string text;
    std::shared_ptr<const ObjectTemplate> objectTemplate;
};

/// Loads assets by name from the asset root, asynchronously: a request completes on a later frame's Update, highest
/// priority first. Names are the game's asset names ("Assets/GameMain/DataTables/Player.txt"): the leading
/// "Assets/" maps to the asset root.
class ResourceManager {
public:
    using Success = std::function<void(const Asset& asset, float duration, const UserData& userData)>;
    using Failure = std::function<void(const std::string& assetName, const std::string& error, const UserData& userData)>;

    explicit ResourceManager(std::filesystem::path assetRoot) : m_AssetRoot(std::move(assetRoot)) {}

    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }
    /// The file an asset name refers to (no check that it exists).
    std::filesystem::path PathOf(const std::string& assetName) const;
    bool HasAsset(const std::string& assetName) const;
    /// Names with ".." that climb out of the asset root are refused.
    bool IsInsideRoot(const std::string& assetName) const;

    /// Reads the asset's text.
    void LoadText(const std::string& assetName, int priority, Success success, Failure failure, UserData userData = {});
    /// Reads and parses an object template or scene (cached: a second load reuses the parsed template).
    void LoadObject(const std::string& assetName, int priority, Success success, Failure failure,
                    UserData userData = {});

    /// With a clock, a request completes no earlier than the frame after the one it was made in.
    void SetClock(const Clock* clock) { m_Clock = clock; }

    /// Completes at most `budget` pending requests (all by default) that were made before this frame.
    void Update(size_t budget = SIZE_MAX);
    size_t PendingCount() const { return m_Pending.size(); }

    /// The packaged-resources initialisation: checks the asset root exists, completing on a later frame.
    void InitResources(std::function<void(bool ok, const std::string& error)> done);

    /// The language variant of assets ("en-us").
    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

private:
    struct Request {
        std::string assetName;
        int priority;
        bool asObject;
        Success success;
        Failure failure;
        UserData userData;
        uint64_t order;
        uint64_t frame;
    };

    void Complete(Request& request);

    std::filesystem::path m_AssetRoot;
    std::vector<Request> m_Pending;
    std::vector<std::function<void()>> m_PendingInit;
    std::vector<std::pair<std::string, std::shared_ptr<const ObjectTemplate>>> m_TemplateCache;
    std::string m_CurrentVariant;
    uint64_t m_NextOrder = 0;
    const Clock* m_Clock = nullptr;
};

} // namespace hh::fw
