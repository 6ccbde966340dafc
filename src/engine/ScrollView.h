// A scroll view: a clipped viewport whose content (the child named "Content", created with
// the view) moves with a drag. The clip offset is how far the content has been scrolled.
// The content's origin is the viewport's top centre (vertical) or left middle (horizontal):
// lay items out downwards (or rightwards) from there and give the content size.
#pragma once

#include "engine/Node.h"

namespace engine {

class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal };
    explicit ScrollView(Vec2 viewportSize = {800, 1000}, Direction direction = Direction::Vertical);

    Node* Content() const { return m_content; }
    Vec2 ViewportSize() const { return m_viewport; }
    void SetViewportSize(Vec2 size) { m_viewport = size; }
    // Size of the scrollable content; the offset is clamped so the content covers the view.
    void SetContentSize(Vec2 size) { m_contentSize = size; Clamp(); }
    Vec2 ContentSize() const { return m_contentSize; }
    Vec2 ClipOffset() const { return m_offset; }
    void SetClipOffset(Vec2 offset);
    void ResetPosition() { SetClipOffset({0, 0}); }
    void Drag(Vec2 uiDelta);  // the engine calls it while the pointer drags
    bool ContainsPoint(Vec2 uiPos) const;
    Vec2 LayoutSize() const override { return m_viewport; }

protected:
    bool ClipRect(Rect& out) const override;

private:
    void Clamp();
    Node* m_content = nullptr;
    Vec2 m_viewport;
    Vec2 m_contentSize;
    Vec2 m_offset;
    Direction m_direction;
};

}  // namespace engine
