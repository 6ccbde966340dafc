#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView(Vec2 viewportSize, Direction direction) : m_viewport(viewportSize), m_direction(direction) {
    m_isScrollView = true;
    m_content = Add<Node>("Content");
}

void ScrollView::SetClipOffset(Vec2 offset) {
    m_offset = offset;
    Clamp();
}

void ScrollView::Drag(Vec2 uiDelta) {
    // Convert the pointer movement into this view's own units.
    const Affine w = WorldTransform();
    const float sx = w.ScaleX() > 0 ? w.ScaleX() : 1.0f, sy = w.ScaleY() > 0 ? w.ScaleY() : 1.0f;
    if (m_direction == Direction::Vertical) m_offset.y += uiDelta.y / sy;
    else m_offset.x -= uiDelta.x / sx;
    Clamp();
}

void ScrollView::Clamp() {
    // Content is laid out from the top (vertical) or the left (horizontal) edge of the view;
    // the offset runs from 0 to the part of the content that does not fit.
    const float maxY = std::max(0.0f, m_contentSize.y - m_viewport.y);
    const float maxX = std::max(0.0f, m_contentSize.x - m_viewport.x);
    m_offset.y = std::clamp(m_offset.y, 0.0f, maxY);
    m_offset.x = std::clamp(m_offset.x, 0.0f, maxX);
    if (m_direction == Direction::Vertical) m_offset.x = 0;
    else m_offset.y = 0;
    if (m_direction == Direction::Vertical) m_content->SetPosition(0, m_viewport.y / 2 + m_offset.y);
    else m_content->SetPosition(-m_viewport.x / 2 - m_offset.x, 0);
}

bool ScrollView::ContainsPoint(Vec2 uiPos) const {
    const Vec2 local = WorldToLocal(uiPos);
    return std::fabs(local.x) <= m_viewport.x / 2 && std::fabs(local.y) <= m_viewport.y / 2;
}

bool ScrollView::ClipRect(Rect& out) const {
    out = Rect::Centered({0, 0}, m_viewport);
    return true;
}

}  // namespace engine
