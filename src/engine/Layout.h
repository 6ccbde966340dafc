// Grid and table layouts: they place their active children when Reposition() is called.
#pragma once

#include "engine/Node.h"

namespace engine {

// Cells of a fixed size, filled left to right, then downwards, `iMaxPerLine` to a row (0: one
// row). The first cell's centre is at the node's origin, or the whole block is centred on it.
class Grid : public Node {
public:
    enum class Pivot { TopLeft, Center };
    Grid() = default;
    Grid(float cellWidth, float cellHeight, int maxPerLine, Pivot pivot = Pivot::TopLeft)
        : fCellWidth(cellWidth), fCellHeight(cellHeight), iMaxPerLine(maxPerLine), pivot(pivot) {}

    float fCellWidth = 100.0f;   // UI units
    float fCellHeight = 100.0f;  // UI units
    int iMaxPerLine = 0;
    Pivot pivot = Pivot::TopLeft;
    bool isSortByName = false;   // natural order of names ("2" before "10") instead of child order
    bool isHideInactive = true;  // inactive children take no cell

    void Reposition();
    Vec2 LayoutSize() const override;
};

// Rows of children stacked downwards, `iColumns` to a row (0 or 1: one column), each row as
// tall as its tallest child plus padding; the top edge sits at the node's origin, centred.
class Table : public Node {
public:
    int iColumns = 1;
    Vec2 padding{0, 10};  // UI units between cells
    void Reposition();
    Vec2 LayoutSize() const override { return m_size; }

private:
    Vec2 m_size;
};

}  // namespace engine
