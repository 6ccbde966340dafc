// The game's scenes, registered with the engine by name, and the game's own command-line
// options (quick starts of a match). The app calls these three at start-up; tests may too.
#pragma once

#include <string>
#include <vector>

namespace scenes {

// Registers the builder of every scene of the game with the current engine, and the game's
// templates and documents with the resource registry.
void RegisterAllScenes();

// Applies game options such as `--match classic --human Blue --computer 3`. Returns false,
// with a message on stderr, when an option is malformed or asks for no match the game has.
// The app refuses options it does not know before they get here.
bool ApplyCommandLine(const std::vector<std::string>& args);

// The scene to open at start-up: the splash, unless a quick start or --scene says otherwise.
std::string FirstScene();

// Before the first scene opens: a game that opens on another scene than the splash gets the
// splash's start-up objects all the same (game manager, ad manager with its banner and
// interstitial, music), and a match opened first starts the music (the menus start it
// themselves).
void PrepareFirstScene(const std::string& first);

}  // namespace scenes
