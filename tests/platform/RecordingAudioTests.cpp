// The harness's recording audio output: counts by clip, with or without the list of plays.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "platform/headless/Harness.h"
#include "platform/headless/RecordingAudio.h"

TEST(RecordingAudioTests, CountsPlaysByClipWhetherOrNotThePlaysAreKept) {
    for (bool isKeep : {true, false}) {
        SCOPED_TRACE(isKeep ? "kept" : "counted only");
        platform::RecordingAudio audio;
        audio.SetKeepPlays(isKeep);
        const int source = audio.CreateSource();
        audio.PlayOneShot(source, "Sounds/Audio/Move_Token", 1.0f);
        audio.PlayOneShot(source, "Sounds/Audio/Move_Token", 1.0f);
        audio.Play(source, "Sounds/Audio/Roll_Dice", false, 1.0f);
        EXPECT_EQ(audio.CountOf("Sounds/Audio/Move_Token"), 2u);
        EXPECT_EQ(audio.CountOf("Sounds/Audio/Roll_Dice"), 1u);
        EXPECT_EQ(audio.CountOf("Sounds/Audio/Snake_Kill_You_Head"), 0u);
        EXPECT_EQ(audio.Plays().size(), isKeep ? 3u : 0u);
        audio.Clear();
        EXPECT_EQ(audio.CountOf("Sounds/Audio/Move_Token"), 0u);
    }
}

// Effects are counted by the registry's clip info: the counts must stay with the clip's path
// when a clip is registered again and when the registry is cleared and filled in another order.
TEST(RecordingAudioTests, CountsOfRegistryClipsStayWithTheirPathWhenTheRegistryChanges) {
    const std::string roll = "Sounds/Audio/Roll_Dice", step = "Sounds/Audio/Move_Token", late = "Sounds/Audio/Late";
    platform::RecordingAudio audio;
    audio.SetKeepPlays(false);
    const int source = audio.CreateSource();
    auto play = [&](const std::string& path, int iTimes) {
        const engine::AudioClipInfo* clip = engine::Resources::Clip(path);
        ASSERT_NE(clip, nullptr) << path;
        for (int i = 0; i < iTimes; ++i) audio.PlayClipOneShot(source, *clip, 1.0f);
    };
    engine::Resources::Clear();
    engine::Resources::RegisterClip(roll, 0.5f);
    engine::Resources::RegisterClip(step, 0.25f);
    play(roll, 2);
    play(step, 3);
    audio.PlayOneShot(source, step, 1.0f);  // by path, counted with the plays by clip
    engine::Resources::RegisterClip(roll, 0.75f);  // a longer take of the same clip
    play(roll, 1);

    engine::Resources::Clear();  // filled again the other way round: the indexes swap
    engine::Resources::RegisterClip(step, 0.25f);
    engine::Resources::RegisterClip(late, 0.25f);
    engine::Resources::RegisterClip(roll, 0.5f);
    play(step, 1);
    play(late, 4);
    struct Row { const std::string& path; size_t iCount; };
    for (Row row : {Row{roll, 3}, Row{step, 5}, Row{late, 4}}) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(audio.CountOf(row.path), row.iCount);
    }
    play(roll, 1);
    EXPECT_EQ(audio.CountOf(roll), 4u);
    EXPECT_FLOAT_EQ(engine::Resources::Clip(roll)->fSeconds, 0.5f);

    audio.Clear();
    for (const std::string* path : {&roll, &step, &late}) EXPECT_EQ(audio.CountOf(*path), 0u) << *path;
    play(late, 1);
    EXPECT_EQ(audio.CountOf(late), 1u);
    engine::Resources::Clear();
    platform::RegisterArtResources();
}
