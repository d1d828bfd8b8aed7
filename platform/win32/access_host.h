// What the Win32 backend offers the screen-reader bridge: the first WM_GETOBJECT
// that a client sends any of the program's windows runs the request handler (the
// program then opens its accessible tree), and the tree is published through MSAA
// and UI Automation from then on. Nothing of COM is touched before that message.
#pragma once

#include <functional>

#include "platform/accessibility.h"

namespace vesk::win32 {

class AccessHost {
public:
    virtual ~AccessHost() = default;
    // Runs once, on the first WM_GETOBJECT; null withdraws it.
    virtual void set_access_request(std::function<void()> handler) = 0;
    // Publishes `tree`; the listener to set on the window set (null if COM fails).
    virtual AccessListener* open_access(AccessTree& tree) = 0;
};

}  // namespace vesk::win32
