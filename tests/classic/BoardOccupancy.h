// Test fixture: who stands on which square, as token colour names in holder order, so the
// move tests can be asked without building a scene.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "classic/ClassicBoard.h"
#include "classic/GotuRules.h"

namespace classic::fixture {

class BoardOccupancy {
public:
    BoardOccupancy& Put(int iSquare, std::string name) {
        dicSquares[iSquare].push_back(std::move(name));
        return *this;
    }

    OpponentOn Query() const {
        return [this](int iSquare, std::string_view gotuName) {
            auto it = dicSquares.find(iSquare);
            if (it == dicSquares.end()) return false;
            for (const std::string& name : it->second) {
                if (name != gotuName) return true;
            }
            return false;
        };
    }

private:
    std::map<int, std::vector<std::string>> dicSquares;
};

// A token of a colour at a place (1 the yard, 2 the start square ... 58 home).
inline GotuPlace TokenAt(std::string_view colourKey, std::string_view name, int iPos) {
    GotuPlace gotu;
    gotu.name = name;
    gotu.path = ClassicBoard::PathFor(colourKey);
    gotu.iPos = iPos;
    gotu.isReadyToStart = iPos == GotuRules::YARD_POS;
    gotu.isFinish = iPos == GotuRules::HOME_POS;
    gotu.isOnWay = !gotu.isReadyToStart && !gotu.isFinish;
    return gotu;
}

}  // namespace classic::fixture
