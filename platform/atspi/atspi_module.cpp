// The adapter module: the accessible tree as ATK objects, published on the
// accessibility bus by the bridge; the tree's events become ATK signals; GLib's
// default main context is served from the program's own wait, on the UI thread.
#include "platform/atspi_module.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/atspi/atk_node.h"

namespace vesk::atspi {

namespace {

// GLib's default context, prepared before each wait and checked and dispatched after
// it: no thread and no timer of its own; it sleeps as long as GLib lets it.
class GlibWait final : public WaitSource {
public:
    // The prepare, query, check and dispatch calls need a thread that owns the context. Ownership
    // is held for the object's whole life, so it must be created, used and destroyed on the same
    // thread.
    GlibWait() : m_context(g_main_context_default()) { g_main_context_acquire(m_context); }
    ~GlibWait() override { g_main_context_release(m_context); }

    void prepare(std::vector<WaitFd>& fds, int& timeout_ms) override {
        const bool ready = g_main_context_prepare(m_context, &m_priority);
        gint timeout = -1;
        gint n = g_main_context_query(m_context, m_priority, &timeout, m_fds.data(), static_cast<gint>(m_fds.size()));
        // The query returns how many entries it needs, even if they did not fit. With 8 slots and
        // an answer of 11, the array grows to 11 and the second query fills them all.
        if (n > static_cast<gint>(m_fds.size())) {
            m_fds.resize(static_cast<std::size_t>(n));
            n = g_main_context_query(m_context, m_priority, &timeout, m_fds.data(), n);
        }
        m_count = n;
        // Appended in the order of m_fds, because dispatch pairs the two lists by index.
        for (gint i = 0; i < n; ++i)
            fds.push_back({m_fds[static_cast<std::size_t>(i)].fd, static_cast<short>(m_fds[static_cast<std::size_t>(i)].events), 0});
        // A source that is already ready must not wait, hence 0. Otherwise GLib's own limit is
        // passed on, where -1 means no limit.
        timeout_ms = ready ? 0 : timeout;
    }

    void dispatch(std::vector<WaitFd>& fds) override {
        // The results are copied back to GLib's array, which check reads. Entry i of fds must be
        // the one that prepare added as its entry i.
        for (gint i = 0; i < m_count && i < static_cast<gint>(fds.size()); ++i)
            m_fds[static_cast<std::size_t>(i)].revents = static_cast<gushort>(fds[static_cast<std::size_t>(i)].revents);
        // Check needs the priority and descriptors of the last prepare, so the two calls must come
        // in pairs. Callbacks of GLib sources run inside the dispatch.
        if (g_main_context_check(m_context, m_priority, m_fds.data(), m_count)) g_main_context_dispatch(m_context);
    }

private:
    GMainContext* m_context;
    gint m_priority = 0;
    std::vector<GPollFD> m_fds = std::vector<GPollFD>(8);
    // How many entries of m_fds the last query filled; the array does not shrink, so its size may
    // be larger.
    gint m_count = 0;
};

class AtspiAdapter;
AtspiAdapter* g_adapter = nullptr;  // ATK's root and toolkit callbacks take no data pointer

// The key-event listeners the bridge adds (it forwards each key to the registry, which
// gives the screen reader its keys and lets it keep its own commands).
struct KeyListener {
    guint id;
    AtkKeySnoopFunc func;
    gpointer data;
};
std::vector<KeyListener>& key_listeners() {
    static std::vector<KeyListener> l;
    return l;
}

guint util_add_key_event_listener(AtkKeySnoopFunc func, gpointer data) {
    static guint next = 0;
    if (!func) return 0;
    key_listeners().push_back({++next, func, data});
    return next;
}

void util_remove_key_event_listener(guint id) {
    auto& l = key_listeners();
    std::erase_if(l, [id](const KeyListener& k) { return k.id == id; });
}

// Each key press and release, before the program handles it: true when a listener
// consumed it. The bridge's listener waits for the screen reader's verdict through the
// accessibility bus, up to seconds when the bus has stopped; so the key is handed over
// only while the bus answers, and otherwise goes to the program as it is.
class KeyForwarder final : public KeyObserver {
public:
    explicit KeyForwarder(AccessBusState* bus) : m_bus(bus) {}

    bool observe_key(const NativeKey& k) override {
        if (key_listeners().empty()) return false;
        if (m_bus && !m_bus->confirm_answering()) return false;
        AtkKeyEventStruct e{};
        e.type = k.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
        e.state = k.state;
        e.keyval = k.keysym;
        e.length = static_cast<gint>(k.text.size());
        std::string text = k.text;
        e.string = text.data();
        e.keycode = static_cast<guint16>(k.keycode);
        e.timestamp = k.time;
        // A copy: a listener may add or remove listeners while it runs.
        const std::vector<KeyListener> listeners = key_listeners();
        bool consumed = false;
        for (const KeyListener& l : listeners)
            if (l.func(&e, l.data)) consumed = true;
        return consumed;
    }

private:
    AccessBusState* m_bus;
};

class AtspiAdapter final : public AccessListener, public Adapter {
public:
    AtspiAdapter(AccessTree& tree, Backend& backend, AccessBusState* bus)
        : m_tree(&tree), m_backend(backend), m_bus(bus), m_keys(bus) {}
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
        // A node the tree cannot place yet (a window still being made) gets its object
        // once it can: the object's interfaces are fixed when it is made.
        if (m_tree->role(n) == AccessRole::Invalid) return nullptr;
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

    void start_serving() {
        m_backend.add_wait_source(&m_wait);
        m_backend.set_key_observer(&m_keys);
    }
    void stop_serving() {
        m_backend.set_key_observer(nullptr);
        m_backend.remove_wait_source(&m_wait);
    }

    void on_access_event(const AccessEvent& e) override {
        if (!m_tree) return;
        // While the bus does not answer, events would only pile up unsent; once it
        // answers again, the window and the control with the focus are announced anew.
        if (m_bus && !m_bus->answering()) {
            m_missed = true;
            return;
        }
        if (m_missed) {
            m_missed = false;
            announce_focus();
        }
        // Only objects a client has reached have listeners; others are made as needed,
        // because the focus and a window's activation are announced regardless.
        auto it = m_objects.find(e.node);
        const bool announced = e.kind == AccessEventKind::Focus || e.kind == AccessEventKind::WindowActivated ||
                               e.kind == AccessEventKind::MenuOpened || e.kind == AccessEventKind::SelectionChanged ||
                               e.kind == AccessEventKind::ChildrenChanged;
        AtkObject* o = it != m_objects.end() ? it->second : announced ? object(e.node) : nullptr;
        if (!o) return;
        // A window first reached as it activates (a message box, which the tree can
        // place only once it is made) joins its parent's children first.
        if (it == m_objects.end() && e.kind == AccessEventKind::WindowActivated) {
            AccessEvent added = e;
            added.kind = AccessEventKind::ChildrenChanged;
            added.on = true;
            on_access_event(added);
        }
        switch (e.kind) {
        case AccessEventKind::Focus:
            atk_object_notify_state_change(o, ATK_STATE_FOCUSED, TRUE);
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            atk_focus_tracker_notify(o);
            G_GNUC_END_IGNORE_DEPRECATIONS
            break;
        case AccessEventKind::TextInserted:
            g_signal_emit_by_name(o, "text-insert", e.offset, e.length, e.text.c_str());
            break;
        case AccessEventKind::TextDeleted:
            g_signal_emit_by_name(o, "text-remove", e.offset, e.length, e.text.c_str());
            break;
        case AccessEventKind::CaretMoved: g_signal_emit_by_name(o, "text-caret-moved", e.offset); break;
        case AccessEventKind::StateChanged:
            for (const auto& [bit, state] : {std::pair{kStateEnabled, ATK_STATE_ENABLED},
                                             std::pair{kStateVisible, ATK_STATE_VISIBLE},
                                             std::pair{kStateChecked, ATK_STATE_CHECKED},
                                             std::pair{kStateSelected, ATK_STATE_SELECTED},
                                             std::pair{kStateFocused, ATK_STATE_FOCUSED},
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
            if (ATK_IS_WINDOW(o)) g_signal_emit_by_name(o, "activate");
            atk_object_notify_state_change(o, ATK_STATE_ACTIVE, TRUE);
            break;
        case AccessEventKind::WindowDeactivated:
            if (ATK_IS_WINDOW(o)) g_signal_emit_by_name(o, "deactivate");
            atk_object_notify_state_change(o, ATK_STATE_ACTIVE, FALSE);
            break;
        case AccessEventKind::TextSelectionChanged: g_signal_emit_by_name(o, "text-selection-changed"); break;
        case AccessEventKind::ChildrenChanged: {
            AtkObject* parent = object(m_tree->parent(e.node));
            if (!parent) break;
            int index = -1;
            const std::vector<AccessNode> kids = m_tree->children(m_tree->parent(e.node));
            for (std::size_t k = 0; k < kids.size(); ++k)
                if (kids[k] == e.node) index = static_cast<int>(k);
            g_signal_emit_by_name(parent, e.on ? "children-changed::add" : "children-changed::remove", index, o);
            break;
        }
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

    // A program started while a screen reader runs had its window activated and its
    // control focused before the module was up: say so now, as if it happened, so
    // that the screen reader presents the window and the control (the active window,
    // then the focused node in it).
    void announce_focus() {
        if (!m_tree) return;
        for (AccessNode w : m_tree->children(m_tree->root())) {
            if (!(m_tree->states(w) & kStateActive)) continue;
            AccessEvent e;
            e.kind = AccessEventKind::WindowActivated;
            e.node = w;
            on_access_event(e);
            e.kind = AccessEventKind::Focus;
            e.node = focused_in(w);
            if (e.node.valid()) on_access_event(e);
            return;
        }
    }

    // May run more than once: the null test makes a second call, such as the one from
    // vesk_atspi_close, do nothing. The objects stay in the map until the destructor.
    void tree_detached() override {
        if (!m_tree) return;
        for (auto& [node, o] : m_objects) atk_object_notify_state_change(o, ATK_STATE_DEFUNCT, TRUE);
        m_tree = nullptr;
    }

private:
    AccessNode focused_in(AccessNode n) const {
        for (AccessNode k : m_tree->children(n)) {
            if (m_tree->states(k) & kStateFocused) return k;
            if (AccessNode f = focused_in(k); f.valid()) return f;
        }
        return {};
    }

    AccessTree* m_tree;
    Backend& m_backend;
    AccessBusState* m_bus;
    bool m_missed = false;  // events were dropped while the bus did not answer
    GlibWait m_wait;
    KeyForwarder m_keys;
    // Borrowed from m_objects, which holds the reference, so it is not released separately.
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
                                                                                        vesk::AccessBusState* bus,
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
    util->add_key_event_listener = util_add_key_event_listener;
    util->remove_key_event_listener = util_remove_key_event_listener;
    // add_global_event_listener stays ATK's own: it hooks the emissions of the signals
    // the bridge names (window:activate and the others on AtkWindow, and every
    // AtkObject signal), which these objects emit.
    auto adapter = std::make_unique<AtspiAdapter>(*tree, *backend, bus);
    g_adapter = adapter.get();
    adapter->root();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        g_adapter = nullptr;
        if (error && error_size > 0)
            std::snprintf(error, static_cast<std::size_t>(error_size), "the accessibility bridge did not start");
        return nullptr;
    }
    adapter->start_serving();
    // Once the bridge has registered the application: it finishes that from the loop,
    // with replies from the accessibility bus, and what is sent before it is lost to
    // the clients (announced from the first idle moment, nothing arrived; after 60 ms,
    // all of it, on an idle machine). On a loaded one the replies come later, so the
    // announcement is made again: a screen reader ignores the activation of the window
    // it already holds active and a focus on the object it already presents, so only a
    // lost announcement is heard.
    for (const guint delay_ms : {100u, 600u, 2000u}) {
        g_timeout_add(delay_ms,
            [](gpointer) -> gboolean {
                if (g_adapter) g_adapter->announce_focus();
                return G_SOURCE_REMOVE;
            },
            nullptr);
    }
    return adapter.release();
}

extern "C" __attribute__((visibility("default"))) void vesk_atspi_close(vesk::AccessListener* listener) {
    using namespace vesk::atspi;
    // A null pointer, a listener that is not the open one or a second close is ignored. The cast
    // compares the same base pointer that vesk_atspi_open returned.
    if (!listener || listener != static_cast<vesk::AccessListener*>(g_adapter)) return;
    // The order matters: objects are announced as defunct while the bridge still runs, the wait
    // source goes before its owner, and g_adapter stays set through the cleanup because the bridge
    // asks for the root there.
    g_adapter->tree_detached();
    g_adapter->stop_serving();
    atk_bridge_adaptor_cleanup();
    delete g_adapter;
    g_adapter = nullptr;
}
