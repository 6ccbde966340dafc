// The share sheet of the desktop: the text goes to the clipboard and a short toast says so.
// Without a display (no clipboard) the text is still kept, and the toast still shows.
#pragma once

#include <string>

#include "core/IShare.h"

namespace engine {
class Engine;
}

namespace platform {

class SdlShare final : public core::IShare {
public:
    static constexpr const char* TOAST_TEXT = "Copied to the clipboard";

    explicit SdlShare(engine::Engine& engine) : m_engine(engine) {}
    void Share(const std::string& subject, const std::string& text) override;
    const std::string& LastText() const { return m_lastText; }

private:
    engine::Engine& m_engine;
    std::string m_lastText;
};

}  // namespace platform
