// The accessible tree published to Windows screen readers through MSAA: one
// IAccessible object per node of the tree, made when a client first reaches the node
// and kept for the run; each window answers WM_GETOBJECT for OBJID_CLIENT with the
// object of its window node. Changes go out as WinEvents (NotifyWinEvent), with
// OBJID_CLIENT and the node's negative id as the child, which every object resolves
// in get_accChild. COM is started here, when the first client asks, never before.
//
// Actions a client asks for (accDoDefaultAction, a selection) run after the call
// has returned, from a message posted to the program's own window: an action may
// open a modal box, and the client's call must not wait for the box to close.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/event.h"
#include "platform/win32/win32.h"

struct IAccessible;

namespace vesk::win32 {

class MsaaObject;
class UiaPublisher;

class AccessAdapter final : public AccessListener {
public:
    // `window` gives the handle of a backend window (null if none); `post_to` is the
    // window that hears kAccessActionMessage.
    AccessAdapter(std::function<HWND(WindowId)> window, HWND post_to);
    ~AccessAdapter() override;
    AccessAdapter(const AccessAdapter&) = delete;
    AccessAdapter& operator=(const AccessAdapter&) = delete;

    // Starts COM on this thread and publishes `tree`; false if COM does not start.
    bool open(AccessTree& tree);

    // WM_GETOBJECT on window `id` (OBJID_CLIENT: MSAA; UiaRootObjectId: UI Automation):
    // true with the answer in `out` if it is ours to give.
    bool answer_get_object(HWND hwnd, WindowId id, WPARAM wp, LPARAM lp, LRESULT& out);

    // A window hides or goes (WM_SHOWWINDOW, WM_DESTROY): an open box's end is told.
    void window_hidden(HWND hwnd);

    // The posted actions, run from the window procedure.
    void run_actions();

    void on_access_event(const AccessEvent& e) override;
    void tree_detached() override;

    // For the objects.
    AccessTree* tree() const { return m_tree; }
    MsaaObject* object(AccessNode n);          // made on first use; null once withdrawn
    MsaaObject* object_by_id(long id) const;   // a node's unique id (> 0)
    long id_of(AccessNode n);                  // that id; 0 once withdrawn
    AccessNode window_node(WindowId id) const; // the window node shown in window `id`
    HWND hwnd_of(AccessNode n) const;          // the window that shows node n
    void post_action(AccessNode n, int selection_index);  // -1: the node's first action
    // Runs `call` on the UI thread from another thread (kAccessCallMessage, sent) and
    // gives its result; the window procedure calls run_call with the message's lParam.
    HRESULT call_on_ui_thread(std::function<HRESULT()>& call);
    static LRESULT run_call(LPARAM lp);

    // The objects as clients see them (not referenced), for the tests.
    IAccessible* accessible(AccessNode n);
    UiaPublisher& uia();  // made, with its library loaded, on first use

    static constexpr UINT kAccessActionMessage = WM_APP + 3;
    static constexpr UINT kAccessCallMessage = WM_APP + 4;

private:
    struct Pending {
        AccessNode node;
        int select = -1;
    };
    void notify(DWORD event, AccessNode n);

    std::function<HWND(WindowId)> m_window;
    HWND m_post_to;
    AccessTree* m_tree = nullptr;
    bool m_com = false;
    std::unordered_map<AccessNode, MsaaObject*, AccessNodeHash> m_objects;
    std::vector<MsaaObject*> m_by_id;  // index id - 1
    std::deque<Pending> m_pending;
    std::unique_ptr<UiaPublisher> m_uia;  // the same tree through UI Automation
    std::unordered_map<AccessNode, HWND, AccessNodeHash> m_open_boxes;  // dialogs whose start was told
    int m_menu_depth = 0;  // open pop-up levels, for the pop-up start and end events
};

}  // namespace vesk::win32
