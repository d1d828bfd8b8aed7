// The adapter module: the accessible tree as ATK objects, published on the
// accessibility bus by the bridge; the tree's events become ATK signals; GLib's
// default main context is served from the program's own wait, on the UI thread.
#include "platform/atspi_module.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/atspi/atk_node.h"

namespace vesk::atspi {

namespace {

// GLib's default context, prepared before each wait and checked and dispatched after
// it: no thread and no timer of its own; it sleeps as long as GLib lets it.
class GlibWait final : public WaitSource {
public:
    GlibWait() : m_context(g_main_context_default()) { g_main_context_acquire(m_context); }
    ~GlibWait() override { g_main_context_release(m_context); }

    void prepare(std::vector<WaitFd>& fds, int& timeout_ms) override {
        const bool ready = g_main_context_prepare(m_context, &m_priority);
        gint timeout = -1;
        gint n = g_main_context_query(m_context, m_priority, &timeout, m_fds.data(), static_cast<gint>(m_fds.size()));
        if (n > static_cast<gint>(m_fds.size())) {
            m_fds.resize(static_cast<std::size_t>(n));
            n = g_main_context_query(m_context, m_priority, &timeout, m_fds.data(), n);
        }
        m_count = n;
        for (gint i = 0; i < n; ++i)
            fds.push_back({m_fds[static_cast<std::size_t>(i)].fd, static_cast<short>(m_fds[static_cast<std::size_t>(i)].events), 0});
        timeout_ms = ready ? 0 : timeout;
    }

    void dispatch(std::vector<WaitFd>& fds) override {
        for (gint i = 0; i < m_count && i < static_cast<gint>(fds.size()); ++i)
            m_fds[static_cast<std::size_t>(i)].revents = static_cast<gushort>(fds[static_cast<std::size_t>(i)].revents);
        if (g_main_context_check(m_context, m_priority, m_fds.data(), m_count)) g_main_context_dispatch(m_context);
    }

private:
    GMainContext* m_context;
    gint m_priority = 0;
    std::vector<GPollFD> m_fds = std::vector<GPollFD>(8);
    gint m_count = 0;
};

class AtspiAdapter;
AtspiAdapter* g_adapter = nullptr;  // ATK's root and toolkit callbacks take no data pointer

class AtspiAdapter final : public AccessListener, public Adapter {
public:
    AtspiAdapter(AccessTree& tree, Backend& backend) : m_tree(&tree), m_backend(backend) {}
    ~AtspiAdapter() override {
        for (auto& [node, o] : m_objects) {
            reinterpret_cast<NodeObject*>(o)->adapter = nullptr;
            g_object_unref(o);
        }
    }

    AccessTree* tree() const override { return m_tree; }

    AtkObject* object(AccessNode n) override {
        if (!m_tree || !n.valid()) return nullptr;
        auto it = m_objects.find(n);
        if (it != m_objects.end()) return it->second;
        AtkObject* o = make_node_object(*this, n, m_tree->interfaces(n));
        m_objects.emplace(n, o);
        return o;
    }

    // The application's object answers for the whole run, the tree withdrawn or not
    // (the bridge asks for it while it shuts down).
    AtkObject* root() {
        if (!m_root) m_root = object(m_tree ? m_tree->root() : AccessNode{});
        return m_root;
    }

    void start_serving() { m_backend.add_wait_source(&m_wait); }
    void stop_serving() { m_backend.remove_wait_source(&m_wait); }

    void on_access_event(const AccessEvent& e) override {
        if (!m_tree) return;
        // Only objects a client has reached have listeners; others are made as needed,
        // because the focus and a window's activation are announced regardless.
        auto it = m_objects.find(e.node);
        const bool announced = e.kind == AccessEventKind::Focus || e.kind == AccessEventKind::WindowActivated ||
                               e.kind == AccessEventKind::MenuOpened;
        AtkObject* o = it != m_objects.end() ? it->second : announced ? object(e.node) : nullptr;
        if (!o) return;
        switch (e.kind) {
        case AccessEventKind::Focus:
            atk_object_notify_state_change(o, ATK_STATE_FOCUSED, TRUE);
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            atk_focus_tracker_notify(o);
            G_GNUC_END_IGNORE_DEPRECATIONS
            break;
        case AccessEventKind::TextInserted:
            g_signal_emit_by_name(o, "text-insert::system", e.offset, e.length, e.text.c_str());
            break;
        case AccessEventKind::TextDeleted:
            g_signal_emit_by_name(o, "text-remove::system", e.offset, e.length, e.text.c_str());
            break;
        case AccessEventKind::CaretMoved: g_signal_emit_by_name(o, "text-caret-moved", e.offset); break;
        case AccessEventKind::StateChanged:
            for (const auto& [bit, state] : {std::pair{kStateEnabled, ATK_STATE_ENABLED},
                                             std::pair{kStateVisible, ATK_STATE_VISIBLE},
                                             std::pair{kStateChecked, ATK_STATE_CHECKED},
                                             std::pair{kStateExpanded, ATK_STATE_EXPANDED}})
                if (e.state & bit) {
                    atk_object_notify_state_change(o, state, e.on);
                    if (bit == kStateEnabled) atk_object_notify_state_change(o, ATK_STATE_SENSITIVE, e.on);
                    if (bit == kStateVisible) atk_object_notify_state_change(o, ATK_STATE_SHOWING, e.on);
                }
            break;
        case AccessEventKind::NameChanged: g_object_notify(G_OBJECT(o), "accessible-name"); break;
        case AccessEventKind::ValueChanged: g_object_notify(G_OBJECT(o), "accessible-value"); break;
        case AccessEventKind::SelectionChanged: g_signal_emit_by_name(o, "selection-changed"); break;
        case AccessEventKind::WindowActivated:
            g_signal_emit_by_name(o, "activate");
            atk_object_notify_state_change(o, ATK_STATE_ACTIVE, TRUE);
            break;
        case AccessEventKind::WindowDeactivated:
            g_signal_emit_by_name(o, "deactivate");
            atk_object_notify_state_change(o, ATK_STATE_ACTIVE, FALSE);
            break;
        case AccessEventKind::MenuOpened:
        case AccessEventKind::MenuClosed:
            atk_object_notify_state_change(o, ATK_STATE_EXPANDED, e.kind == AccessEventKind::MenuOpened);
            // Its items show or hide with it.
            for (AccessNode k : m_tree->children(e.node))
                if (auto kid = m_objects.find(k); kid != m_objects.end())
                    atk_object_notify_state_change(kid->second, ATK_STATE_SHOWING,
                                                   e.kind == AccessEventKind::MenuOpened);
            break;
        case AccessEventKind::MenuStarted:  // ATK has no event for the menu mode itself
        case AccessEventKind::MenuEnded: break;
        }
    }

    void tree_detached() override {
        if (!m_tree) return;
        for (auto& [node, o] : m_objects) atk_object_notify_state_change(o, ATK_STATE_DEFUNCT, TRUE);
        m_tree = nullptr;
    }

private:
    AccessTree* m_tree;
    Backend& m_backend;
    GlibWait m_wait;
    AtkObject* m_root = nullptr;
    std::unordered_map<AccessNode, AtkObject*, AccessNodeHash> m_objects;
};

AtkObject* util_get_root() { return g_adapter ? g_adapter->root() : nullptr; }
const gchar* util_toolkit_name() {
    return g_adapter && g_adapter->tree() ? g_adapter->tree()->toolkit_name() : "vesk";
}
const gchar* util_toolkit_version() {
    return g_adapter && g_adapter->tree() ? g_adapter->tree()->toolkit_version() : "1.0";
}

}  // namespace

}  // namespace vesk::atspi

extern "C" __attribute__((visibility("default"))) vesk::AccessListener* vesk_atspi_open(vesk::AccessTree* tree,
                                                                                        vesk::Backend* backend,
                                                                                        char* error, int error_size) {
    using namespace vesk::atspi;
    if (g_adapter || !tree || !backend) {
        if (error && error_size > 0) std::snprintf(error, static_cast<std::size_t>(error_size), "already open");
        return nullptr;
    }
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = util_get_root;
    util->get_toolkit_name = util_toolkit_name;
    util->get_toolkit_version = util_toolkit_version;
    auto adapter = std::make_unique<AtspiAdapter>(*tree, *backend);
    g_adapter = adapter.get();
    adapter->root();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        g_adapter = nullptr;
        if (error && error_size > 0)
            std::snprintf(error, static_cast<std::size_t>(error_size), "the accessibility bridge did not start");
        return nullptr;
    }
    adapter->start_serving();
    return adapter.release();
}

extern "C" __attribute__((visibility("default"))) void vesk_atspi_close(vesk::AccessListener* listener) {
    using namespace vesk::atspi;
    if (!listener || listener != static_cast<vesk::AccessListener*>(g_adapter)) return;
    g_adapter->tree_detached();
    g_adapter->stop_serving();
    atk_bridge_adaptor_cleanup();
    delete g_adapter;
    g_adapter = nullptr;
}
