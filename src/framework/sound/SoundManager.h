#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hh::fw {

/// What was asked of the sound manager, in order.
struct SoundRequest {
    enum class Kind { Play, Stop, StopAllLoading, StopAllLoaded };

    Kind kind = Kind::Play;
    int serialId = 0;       ///< the sound's id (Play, Stop)
    std::string assetName;  ///< Play only
    std::string groupName;  ///< Play only
    int priority = 0;       ///< Play only
};

/// The game runs silent: sound requests are recorded (for tests and diagnostics) and nothing is played.
class SoundManager {
public:
    /// The serial id the sound would be known by.
    int PlaySound(std::string_view assetName, std::string_view groupName, int priority = 0);
    /// False when the id was never handed out or was stopped already.
    bool StopSound(int serialId);
    void StopAllLoadingSounds();
    void StopAllLoadedSounds();

    const std::vector<SoundRequest>& Requests() const { return m_Requests; }

private:
    std::vector<SoundRequest> m_Requests;
    std::vector<int> m_Playing;
    int m_NextSerialId = 1;
};

} // namespace hh::fw
