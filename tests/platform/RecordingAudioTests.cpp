// The harness's recording audio output: counts by clip, with or without the list of plays.
#include <gtest/gtest.h>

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
