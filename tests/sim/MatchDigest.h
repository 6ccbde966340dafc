// The per-turn digest of a match, shared by the determinism and replay tests: FNV-1a over one
// line per turn (whose turn ended, every seat's token places and finish flag), the seats that
// finished in their order, and the results list. Header only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct Digest {
    uint64_t iHash = 1469598103934665603ull;
    int iTurns = 0;
    std::string finishOrder;  // seat colours, as they finished
    std::string lastTurn;     // the last turn's line, for a stalled match's report
    std::vector<std::string> listTurns;  // every turn's line, for comparing two runs turn by turn

    void Add(const std::string& text) {
        for (unsigned char c : text) {
            iHash ^= c;
            iHash *= 1099511628211ull;
        }
        iHash ^= '\n';
        iHash *= 1099511628211ull;
    }
};

// One turn's line: whose turn ended, then every seat's colour, tokens' places and finish flag.
template <class Controller>
void AddTurn(Digest& digest, const Controller& game) {
    std::string line = game.SelectedPlayer != nullptr ? game.SelectedPlayer->Name() : "-";
    for (const auto* seat : game.Players) {
        line += " " + seat->Name() + ":";
        for (const auto* gotu : seat->arrGotu) line += std::to_string(gotu->iPos) + ",";
        line += seat->bIsFullFinish ? "F" : "-";
        if (seat->bIsFullFinish && digest.finishOrder.find(seat->Name()) == std::string::npos) {
            digest.finishOrder += (digest.finishOrder.empty() ? "" : ",") + seat->Name();
        }
    }
    digest.Add(line);
    digest.iTurns += 1;
    digest.listTurns.push_back(line);
    digest.lastTurn = std::move(line);
}

}  // namespace testkit
