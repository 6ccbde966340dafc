// The room-code screen: the friend types the five-digit code the creator shared and joins
// that room in the lobby. Engine, core and storage only.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"

namespace online {

class EnterRoomIdScript : public engine::Node {
public:
    static constexpr size_t MIN_CODE_CHARS = 5;

    engine::TextInput* m_InputField = nullptr;
    engine::TapArea* m_PlayButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::Label* lbl_Alert = nullptr;  // kept for the layout; the alerts say it all

    void PlayButtonOnTap();
    void MyOnSubmit(const std::string& text);
    void CloseButtonOnTap(engine::Node* go);

protected:
    void OnShown() override;
    void OnStarted() override;
};

}  // namespace online
