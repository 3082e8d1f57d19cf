/*
 * Queues asset loads and finishes them inside Update, on the thread that calls it. LoadText and
 * LoadObject only append to m_Pending, so no callback runs before they return. Update picks the
 * requests whose turn has come, orders them and passes them one at a time to Complete, which reads
 * the file and reports through the request's callbacks. Initialisation checks wait in a queue of
 * their own, drained first.
 */
#include "framework/ResourceManager.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"

namespace hh::fw {

// With a root of "/data", "Assets/GameMain/a.txt" becomes "/data/GameMain/a.txt"; a name without
// the prefix is joined as it stands. Only the name is normalised, so the root keeps its spelling
// and IsInsideRoot can match it part by part.
std::filesystem::path ResourceManager::PathOf(const std::string& assetName) const {
    std::string_view name = assetName;
    constexpr std::string_view kPrefix = "Assets/";
    if (name.substr(0, kPrefix.size()) == kPrefix)
        name.remove_prefix(kPrefix.size());
    return m_AssetRoot / std::filesystem::path(std::string(name)).lexically_normal();
}

// Compares path text without touching the disk: "Assets/../x" gives "../x" relative to the root,
// and its first part ".." refuses it.
bool ResourceManager::IsInsideRoot(const std::string& assetName) const {
    const std::filesystem::path relative = PathOf(assetName).lexically_relative(m_AssetRoot);
    return !relative.empty() && *relative.begin() != "..";
}

// The error_code overload turns a file system error into false instead of an exception.
bool ResourceManager::HasAsset(const std::string& assetName) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathOf(assetName), ignored);
}

void ResourceManager::LoadText(const std::string& assetName, int priority, Success success, Failure failure,
                               UserData userData) {
    // Without a clock the frame is 0, which Update treats as older than its own, so the next
    // Update may take the request.
    m_Pending.push_back(
        Request{assetName, priority, false, std::move(success), std::move(failure), std::move(userData), m_NextOrder++,
                                 m_Clock ? m_Clock->FrameCount() : 0});
}

void ResourceManager::LoadObject(const std::string& assetName, int priority, Success success, Failure failure,
                                 UserData userData) {
    m_Pending.push_back(
        Request{assetName, priority, true, std::move(success), std::move(failure), std::move(userData), m_NextOrder++,
                                 m_Clock ? m_Clock->FrameCount() : 0});
}

void ResourceManager::Update(size_t budget) {
    if (!m_PendingInit.empty()) {
        // Moved out before the calls, so a callback that asks for another initialisation adds to
        // the emptied list and is served by the next Update.
        auto init = std::move(m_PendingInit);
        m_PendingInit.clear();
        for (auto& done : init)
            done();
    }
    if (m_Pending.empty())
        return;
    // Requests made this frame, including by the callbacks below, wait for the next one.
    const uint64_t frame = m_Clock ? m_Clock->FrameCount() : UINT64_MAX;
    std::vector<Request> batch;
    std::vector<Request> later;
    // In frame 7, a request from frame 6 joins the batch and one from frame 7 stays pending.
    for (Request& request : m_Pending)
        (request.frame < frame ? batch : later).push_back(std::move(request));
    // Must be set before Complete runs: callbacks may append to m_Pending while the batch is being
    // walked.
    m_Pending = std::move(later);
    std::stable_sort(batch.begin(), batch.end(), [](const Request& a, const Request& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
    });
    size_t done = 0;
    for (; done < batch.size() && done < budget; ++done)
        Complete(batch[done]);
    // Leftovers are sorted again next time, so a later request of higher priority can overtake
    // them. With a budget of 2 and a batch of 5, entries 2 to 4 go back.
    if (done < batch.size())
        m_Pending.insert(m_Pending.begin(), std::make_move_iterator(batch.begin() + static_cast<long>(done)),
                         std::make_move_iterator(batch.end()));
}

void ResourceManager::Complete(Request& request) {
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path file = PathOf(request.assetName);
    auto fail = [&](const std::string& error) {
        if (request.failure)
            request.failure(request.assetName, error, request.userData);
    };
    if (!IsInsideRoot(request.assetName))
        return fail(fmt::format("asset name '{}' leads outside the asset root", request.assetName));
    Asset asset;
    asset.name = request.assetName;
    asset.file = file;
    if (request.asObject) {
        // The key is the name exactly as requested, so two spellings of one file are parsed
        // separately. Failed parses are not stored and are tried again on the next request.
        auto cached = std::find_if(m_TemplateCache.begin(), m_TemplateCache.end(),
                                   [&](const auto& entry) { return entry.first == request.assetName; });
        if (cached != m_TemplateCache.end()) {
            asset.objectTemplate = cached->second;
        } else {
            auto parsed = ObjectTemplate::Load(file);
            if (!parsed)
                return fail(parsed.ErrorMessage());
            asset.objectTemplate = std::make_shared<const ObjectTemplate>(std::move(*parsed));
            m_TemplateCache.emplace_back(request.assetName, asset.objectTemplate);
        }
    } else {
        auto text = ReadTextFile(file);
        if (!text)
            return fail(fmt::format("asset '{}': {}", request.assetName, text.ErrorMessage()));
        asset.text = std::move(*text);
    }
    // For a cached template this covers little more than the lookup.
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (request.success)
        request.success(asset, duration, request.userData);
}

void ResourceManager::InitResources(std::function<void(bool ok, const std::string& error)> done) {
    // The directory is checked when Update runs this, not at the time of the request.
    m_PendingInit.push_back([this, done = std::move(done)] {
        std::error_code ignored;
        if (std::filesystem::is_directory(m_AssetRoot, ignored))
            done(true, {});
        else
            done(false, fmt::format("asset root '{}' is not a directory", m_AssetRoot.string()));
    });
}

} // namespace hh::fw
