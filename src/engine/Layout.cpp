/*
 * Places the children of grids and tables and reports the space they take. Grid works from a fixed
 * cell size, so its LayoutSize is computed afresh from the child count. Table measures its
 * children first, and its size is the one stored by the last Reposition; a table nested in another
 * therefore has to be repositioned before the outer one.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
// Natural order: "2" before "10", then plain text order.
bool NaturalLess(const std::string& a, const std::string& b) {
    const bool da = !a.empty() && std::isdigit(static_cast<unsigned char>(a[0]));
    const bool db = !b.empty() && std::isdigit(static_cast<unsigned char>(b[0]));
    if (da && db) {
        // Only leading digits count as a number: "item10" still sorts before "item2". Equal
        // numbers such as "02" and "2" fall through to text order.
        const long na = std::strtol(a.c_str(), nullptr, 10), nb = std::strtol(b.c_str(), nullptr, 10);
        if (na != nb) return na < nb;
    }
    return a < b;
}
}  // namespace

void Grid::Reposition() {
    std::vector<Node*> cells;
    for (const auto& c : Children())
        if (!isHideInactive || c->ActiveSelf()) cells.push_back(c.get());
    if (isSortByName)
        std::stable_sort(cells.begin(), cells.end(), [](Node* a, Node* b) { return NaturalLess(a->Name(), b->Name()); });
    const int perLine = iMaxPerLine > 0 ? iMaxPerLine : static_cast<int>(cells.size());
    const int count = static_cast<int>(cells.size());
    const int cols = std::min(perLine, std::max(count, 1));
    // perLine is 0 when there is no row limit and no cell, hence the guard against dividing by it.
    const int rows = perLine > 0 ? (count + perLine - 1) / perLine : 1;
    Vec2 origin{0, 0};
    // Five cells of 100 by 100, three to a row, make 3 columns and 2 rows: the origin is (-100,
    // 50) and the fifth cell lands at (0, -50). A short last row still fills from the left.
    if (pivot == Pivot::Center)
        origin = {-(static_cast<float>(cols) - 1) * fCellWidth / 2, (static_cast<float>(rows) - 1) * fCellHeight / 2};
    for (int i = 0; i < count; ++i) {
        const int row = i / perLine, col = i % perLine;
        cells[static_cast<size_t>(i)]->SetPosition(origin.x + static_cast<float>(col) * fCellWidth,
                                                   origin.y - static_cast<float>(row) * fCellHeight);
    }
}

Vec2 Grid::LayoutSize() const {
    int count = 0;
    // Must count children by the same rule as Reposition, or the size won't match the cells
    // placed.
    for (const auto& c : Children())
        if (!isHideInactive || c->ActiveSelf()) ++count;
    const int perLine = iMaxPerLine > 0 ? iMaxPerLine : std::max(count, 1);
    const int rows = (count + perLine - 1) / perLine;
    return {static_cast<float>(std::min(count, perLine)) * fCellWidth, static_cast<float>(rows) * fCellHeight};
}

void Table::Reposition() {
    std::vector<Node*> cells;
    for (const auto& c : Children())
        if (c->ActiveSelf()) cells.push_back(c.get());
    const size_t columns = static_cast<size_t>(std::max(1, iColumns));
    // Column widths and row heights from the cells' own sizes.
    std::vector<float> widths(columns, 0.0f);
    std::vector<float> heights((cells.size() + columns - 1) / columns, 0.0f);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vec2 s = cells[i]->LayoutSize();
        widths[i % columns] = std::max(widths[i % columns], s.x);
        heights[i / columns] = std::max(heights[i / columns], s.y);
    }
    float total = 0;
    for (float w : widths) total += w;
    total += padding.x * static_cast<float>(columns - 1);
    float y = 0;
    for (size_t r = 0; r < heights.size(); ++r) {
        // Columns 100 and 60 wide with padding 10 total 170: x starts at -85 and the cells are
        // placed at -35 and 55.
        float x = -total / 2;
        for (size_t c = 0; c < columns && r * columns + c < cells.size(); ++c) {
            cells[r * columns + c]->SetPosition(x + widths[c] / 2, y - heights[r] / 2);
            x += widths[c] + padding.x;
        }
        y -= heights[r] + padding.y;
    }
    // The loop also subtracts padding after the last row, so it is taken off again: rows of 40 and
    // 60 with padding 10 leave y at -120 and a height of 110.
    m_size = {total, heights.empty() ? 0.0f : -y - padding.y};
}

}  // namespace engine
