// The native alert dialog: a title, a message, one or two buttons, and a callback that gets
// the caption of the pressed button. The frame loop keeps running while it is open.
#pragma once

#include <functional>
#include <string>

namespace core {

class IAlertDialog {
public:
    using Callback = std::function<void(const std::string& pressedCaption)>;
    virtual ~IAlertDialog() = default;
    // An empty negative caption shows one button only.
    virtual void Show(const std::string& title, const std::string& message, const std::string& positiveCaption,
                      const std::string& negativeCaption, Callback callback) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace core
