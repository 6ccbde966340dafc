// Configuration compiled into the build: the game version that online rooms match on, the room
// server's default address, store links and the house-ads identifiers. Header-only, no
// dependencies; the server address can be overridden at run time (LUDO_SERVER, --server).
#pragma once

namespace core::BuildConfig {

// Players meet online only with the same game version.
inline constexpr const char* GAME_VERSION = "1.16";

// The room server when neither LUDO_SERVER nor --server names one.
inline constexpr const char* DEFAULT_SERVER_URL = "ws://127.0.0.1:2567";
inline constexpr const char* SERVER_ENV_VAR = "LUDO_SERVER";

// Store pages: the app's own (share text and rate prompt), the variant's, and the maker's
// other game advertised by the cross-promotion panel.
inline constexpr const char* APP_STORE_LINK = "https://store.ludoparvel.example/apps/ludo-parvel";
inline constexpr const char* VARIANT_STORE_LINK = "https://store.ludoparvel.example/apps/orvin-ludo";
inline constexpr const char* OTHER_GAME_STORE_LINK = "https://store.ludoparvel.example/apps/glimzo";
inline constexpr const char* OTHER_GAME_APP_ID = "example.ludoparvel.glimzo";

// Identifiers of the house-ads service (it serves our own promotion panels, so the ids are ours).
inline constexpr const char* ADS_APP_ID = "house-ludo-parvel";
inline constexpr const char* BANNER_TOP_AD_UNIT_ID = "house-ludo-parvel/banner-top";
inline constexpr const char* BANNER_BOTTOM_AD_UNIT_ID = "house-ludo-parvel/banner-bottom";
inline constexpr const char* INTERSTITIAL_AD_UNIT_ID = "house-ludo-parvel/interstitial";
inline constexpr const char* REWARD_VIDEO_AD_UNIT_ID = "house-ludo-parvel/rewarded-video";
inline constexpr const char* ADS_TEST_DEVICE_ID = "house-test-device";

// The preference database inside the private data directory.
inline constexpr const char* PREFERENCES_FILE = "preferences.sqlite";

}  // namespace core::BuildConfig
