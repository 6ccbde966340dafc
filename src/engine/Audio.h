// Audio output as the game sees it: sources (channels) that play clips by resource path,
// once or looping, with a volume, plus overlapping one-shots. The backend (SDL2_mixer, or the
// recording one of the headless harness) implements IAudioOutput.
#pragma once

#include <string>

namespace engine {

struct AudioClipInfo;

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual int CreateSource() = 0;
    // Replaces whatever the source plays.
    virtual void Play(int source, const std::string& clipPath, bool isLoop, float volume) = 0;
    // Overlaps what the source plays; does not change the source's clip.
    virtual void PlayOneShot(int source, const std::string& clipPath, float volume) = 0;
    // The same for a clip of the registry (engine::Resources), whose info keeps its address until
    // Resources::Clear(); by default played by its path.
    virtual void PlayClipOneShot(int source, const AudioClipInfo& clip, float volume);
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume) = 0;
    // Whether the source's own clip (not its one-shots) is playing.
    virtual bool IsPlaying(int source) const = 0;
    virtual void SetPaused(bool isPaused) = 0;
};

// A channel owned by a game object. Cheap to copy; all copies drive the same channel.
class AudioSource {
public:
    AudioSource();  // takes a new channel from the current engine's output
    void SetClip(std::string clipPath) { m_clip = std::move(clipPath); }
    const std::string& Clip() const { return m_clip; }
    void SetLoop(bool isLoop) { m_isLoop = isLoop; }
    bool IsLoop() const { return m_isLoop; }
    void SetVolume(float volume);
    float Volume() const { return m_fVolume; }
    void Play();
    void PlayOneShot(const std::string& clipPath, float volumeScale = 1.0f);
    void PlayOneShot(const AudioClipInfo& clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;
    int Id() const { return m_iSource; }

private:
    int m_iSource = -1;
    std::string m_clip;
    bool m_isLoop = false;
    float m_fVolume = 1.0f;
};

}  // namespace engine
