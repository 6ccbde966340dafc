/*
 * Passes each call on a source to the audio output of the current engine, looked up afresh every
 * time. Without an engine, playback calls do nothing, while a volume is still stored for later
 * plays. The channel id is taken once, in the constructor, and names the channel in later calls.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace engine {

void IAudioOutput::PlayClipOneShot(int source, const AudioClipInfo& clip, float volume) {
    PlayOneShot(source, clip.path, volume);
}

namespace {
IAudioOutput* Output() { return Engine::Current() ? &Engine::Current()->Audio() : nullptr; }
}  // namespace

AudioSource::AudioSource() {
    if (IAudioOutput* out = Output()) m_iSource = out->CreateSource();
}

void AudioSource::SetVolume(float volume) {
    m_fVolume = volume;
    if (IAudioOutput* out = Output()) out->SetVolume(m_iSource, volume);
}

void AudioSource::Play() {
    if (IAudioOutput* out = Output(); out && !m_clip.empty()) out->Play(m_iSource, m_clip, m_isLoop, m_fVolume);
}

// The scale multiplies the source's own volume: 0.5 on a source at 0.8 plays at 0.4.
void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    if (IAudioOutput* out = Output()) out->PlayOneShot(m_iSource, clipPath, m_fVolume * volumeScale);
}

void AudioSource::PlayOneShot(const AudioClipInfo& clip, float volumeScale) {
    if (IAudioOutput* out = Output()) out->PlayClipOneShot(m_iSource, clip, m_fVolume * volumeScale);
}

void AudioSource::Stop() {
    if (IAudioOutput* out = Output()) out->Stop(m_iSource);
}

bool AudioSource::IsPlaying() const {
    IAudioOutput* out = Output();
    return out && out->IsPlaying(m_iSource);
}

}  // namespace engine
