// The accessible tree published through UI Automation: each window answers
// WM_GETOBJECT for UiaRootObjectId with the fragment root of its window node, and
// every node below is a fragment (navigation, bounding rectangle in screen
// coordinates, runtime id, focus), with its control type, properties and the
// patterns its kind answers (Invoke, Toggle, Value, ExpandCollapse, RangeValue,
// SelectionItem, Selection, Grid, Table, GridItem, TableItem). The model's events are raised while clients listen. Made with the
// MSAA adapter, on the first WM_GETOBJECT; UI Automation's library is loaded then.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/accessibility.h"
#include "platform/win32/win32.h"

struct IRawElementProviderSimple;

namespace vesk::win32 {

class AccessAdapter;
class UiaElement;

class UiaPublisher {
public:
    explicit UiaPublisher(AccessAdapter& adapter) : m_adapter(adapter), m_ui_thread(GetCurrentThreadId()) {}
    ~UiaPublisher();
    UiaPublisher(const UiaPublisher&) = delete;
    UiaPublisher& operator=(const UiaPublisher&) = delete;

    // WM_GETOBJECT for UiaRootObjectId on the window that shows `window_node`.
    bool answer(HWND hwnd, AccessNode window_node, WPARAM wp, LPARAM lp, LRESULT& out);
    void on_access_event(const AccessEvent& e);
    void withdraw();  // the tree is going: every element is disconnected

    AccessAdapter& adapter() const { return m_adapter; }
    UiaElement* element(AccessNode n);  // made on first use; null once withdrawn
    DWORD ui_thread() const { return m_ui_thread; }
    bool load();  // UI Automation's library, once
    // A node's provider as clients see it (not referenced), for the tests; null if none.
    IRawElementProviderSimple* provider(AccessNode n);

private:
    AccessAdapter& m_adapter;
    DWORD m_ui_thread;
    bool m_loaded = false;
    bool m_withdrawn = false;
    std::unordered_map<AccessNode, UiaElement*, AccessNodeHash> m_elements;
};

}  // namespace vesk::win32
