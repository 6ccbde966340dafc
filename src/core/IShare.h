// The native share sheet: a subject and a text (the desktop copies the text to the clipboard
// and shows a short toast).
#pragma once

#include <string>

namespace core {

class IShare {
public:
    virtual ~IShare() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

}  // namespace core
