/*
 * Turns play and stop requests into calls on the audio system, and keeps its own record of them
 * whether or not there is an output. PlaySound gives each request a serial id and lists it in
 * m_Playing with its voice; StopSound uses that list to find what to stop. Music is tracked by one
 * serial id, effects by their voices. Clips are read at first use and cached, and without an
 * output none are read.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "framework/ResourceManager.h"

namespace hh::fw {
namespace {

// Reduces "Sounds/click.wav" to "click", so files of the same name in different folders share one
// play count.
std::string SoundName(std::string_view assetName) {
    return std::filesystem::path(std::string(assetName)).stem().string();
}

} // namespace

// A non-null m_Audio implies a non-null m_Resources, which Clip relies on. The switches are passed
// on here because SetSoundOn and SetMusicOn may have been called before there was an output.
void SoundManager::SetOutput(AudioSystem* audio, const ResourceManager* resources) {
    // Without a device nothing is heard, so nothing is read either: headless runs stay cheap. A device still opening
    // is not waited for.
    m_Audio = audio && audio->MayHaveDevice() && resources ? audio : nullptr;
    m_Resources = resources;
    if (m_Audio) {
        m_Audio->SetSoundMuted(!m_SoundOn);
        m_Audio->SetMusicMuted(!m_MusicOn);
    }
}

int SoundManager::PlaySound(std::string_view assetName, std::string_view groupName, int priority,
                            const PlaySoundParams& params) {
    const int serialId = m_NextSerialId++;
    Record(
        SoundRequest{SoundRequest::Kind::Play, serialId, std::string(assetName), std::string(groupName), priority});
    ++m_PlayCounts[SoundName(assetName)];
    VoiceId voice = 0;
    if (groupName == kMusicGroup) {
        // The replaced music loses its entry, so stopping its old id later returns false and
        // cannot stop the new music.
        if (m_MusicSerialId != 0)
            std::erase_if(m_Playing, [&](const auto& playing) { return playing.first == m_MusicSerialId; });
        m_MusicSerialId = serialId;
        // Music starts even while it is switched off, because the output only mutes it; an effect
        // is not started at all while sound is off.
        if (auto clip = Clip(assetName))
            m_Audio->PlayMusic(std::move(clip), params.volume);
    } else if (m_SoundOn) {
        if (auto clip = Clip(assetName))
            voice = m_Audio->PlayVoice(std::move(clip), params.volume, params.pitch);
    }
    // Voice 0 marks music and effects that did not start. They are listed too, so StopSound still
    // knows their ids.
    m_Playing.emplace_back(serialId, voice);
    if (m_Playing.size() > kKeptEffects) {
        // The oldest effect has long ended; the music, wherever it sits in the list, stays.
        const auto oldest = m_Playing.front().first == m_MusicSerialId ? m_Playing.begin() + 1 : m_Playing.begin();
        m_Playing.erase(oldest);
    }
    return serialId;
}

bool SoundManager::StopSound(int serialId) {
    Record(SoundRequest{SoundRequest::Kind::Stop, serialId, {}, {}, 0});
    auto it = std::find_if(m_Playing.begin(), m_Playing.end(), [&](const auto& p) { return p.first == serialId; });
    if (it == m_Playing.end())
        return false;
    if (m_Audio) {
        // Music is recognised by its id, since its entry holds voice 0 just like an effect that
        // never started.
        if (serialId == m_MusicSerialId)
            m_Audio->StopMusic();
        else if (it->second != 0)
            m_Audio->StopVoice(it->second);
    }
    if (serialId == m_MusicSerialId)
        m_MusicSerialId = 0;
    m_Playing.erase(it);
    return true;
}

void SoundManager::StopAllLoadingSounds() {
    // Files load at the first play, before it returns: nothing is ever still loading.
    Record(SoundRequest{SoundRequest::Kind::StopAllLoading, 0, {}, {}, 0});
}

void SoundManager::StopAllLoadedSounds() {
    Record(SoundRequest{SoundRequest::Kind::StopAllLoaded, 0, {}, {}, 0});
    if (m_Audio) {
        m_Audio->StopAllVoices();
        m_Audio->StopMusic();
    }
    m_Playing.clear();
    m_MusicSerialId = 0;
}

// One request is added at a time, so removing one from the front is enough to keep the limit.
void SoundManager::Record(SoundRequest request) {
    m_Requests.push_back(std::move(request));
    if (m_Requests.size() > kKeptRequests)
        m_Requests.pop_front();
}

// Without an output this returns true and reads nothing, so true does not mean that the clip is in
// memory.
bool SoundManager::Preload(std::string_view assetName) { return !m_Audio || Clip(assetName) != nullptr; }

void SoundManager::SetSoundOn(bool on) {
    m_SoundOn = on;
    if (m_Audio)
        m_Audio->SetSoundMuted(!on);
}

void SoundManager::SetMusicOn(bool on) {
    m_MusicOn = on;
    if (m_Audio)
        m_Audio->SetMusicMuted(!on);
}

void SoundManager::SetMusicDucked(bool ducked) {
    if (m_Audio)
        m_Audio->SetMusicDucked(ducked);
}

void SoundManager::DuckMusicFor(float seconds) {
    if (m_Audio)
        m_Audio->DuckMusicFor(seconds);
}

void SoundManager::SetPaused(bool paused) {
    if (m_Audio)
        m_Audio->SetPaused(paused);
}

// Returns null without an output and caches nothing then, so the file can still be read once an
// output is set.
std::shared_ptr<const AudioClip> SoundManager::Clip(std::string_view assetName) {
    if (!m_Audio)
        return nullptr;
    const std::string name(assetName);
    if (auto found = m_Clips.find(name); found != m_Clips.end())
        return found->second;
    std::shared_ptr<const AudioClip> clip;
    if (!m_Resources->IsInsideRoot(name)) {
        Log::Error("sound '{}': the name climbs out of the asset root", name);
    } else if (Result<std::shared_ptr<const AudioClip>> loaded = AudioClip::LoadWav(m_Resources->PathOf(name))) {
        clip = std::move(*loaded);
    } else {
        Log::Error("sound '{}': {}", name, loaded.ErrorMessage());
    }
    // A failed load is cached as null too, so later plays neither read the file again nor repeat
    // the log message.
    m_Clips.emplace(name, clip);
    return clip;
}

} // namespace hh::fw
