#include "platform/x11/extensions.h"

#include <X11/Xlib-xcb.h>
#include <xcb/shape.h>

namespace vesk::x11 {

void prefetch_extensions(Display* display) {
    xcb_prefetch_extension_data(XGetXCBConnection(display), &xcb_shape_id);
}

// Xlib hands its buffered requests to the connection before XCB sends its own, so
// the request follows the window's creation in order.
bool clear_bounding_shape(Display* display, ::Window w) {
    xcb_connection_t* c = XGetXCBConnection(display);
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present) return false;
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         static_cast<xcb_window_t>(w), 0, 0, 0, nullptr);
    return true;
}

void remove_bounding_shape(Display* display, ::Window w) {
    xcb_connection_t* c = XGetXCBConnection(display);
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present) return;
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, static_cast<xcb_window_t>(w), 0, 0, XCB_NONE);
}

}  // namespace vesk::x11
