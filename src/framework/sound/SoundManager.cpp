/*
 * Turns each sound call into a record appended to one request list, while a second list holds the
 * ids that count as playing. PlaySound adds an id there; StopSound and StopAllLoadedSounds take
 * ids out.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

namespace hh::fw {

int SoundManager::PlaySound(std::string_view assetName, std::string_view groupName, int priority) {
    const int serialId = m_NextSerialId++;
    m_Requests.push_back(
        SoundRequest{SoundRequest::Kind::Play, serialId, std::string(assetName), std::string(groupName), priority});
    m_Playing.push_back(serialId);
    return serialId;
}

bool SoundManager::StopSound(int serialId) {
    // Recorded before the lookup, so a stop for an unknown or already stopped id still appears
    // among the requests.
    m_Requests.push_back(SoundRequest{SoundRequest::Kind::Stop, serialId, {}, {}, 0});
    auto it = std::find(m_Playing.begin(), m_Playing.end(), serialId);
    if (it == m_Playing.end())
        return false;
    m_Playing.erase(it);
    return true;
}

void SoundManager::StopAllLoadingSounds() {
    // Nothing loads here: a played sound counts as loaded at once.
    m_Requests.push_back(SoundRequest{SoundRequest::Kind::StopAllLoading, 0, {}, {}, 0});
}

void SoundManager::StopAllLoadedSounds() {
    m_Requests.push_back(SoundRequest{SoundRequest::Kind::StopAllLoaded, 0, {}, {}, 0});
    m_Playing.clear();
}

} // namespace hh::fw
