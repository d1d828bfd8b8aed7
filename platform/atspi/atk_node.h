// One ATK object per node of the accessible tree, made when a client first reaches
// the node and kept for the run. Its class is chosen by the interfaces the node has
// (component always; text, action, value, selection, window where they fit), one
// GType per combination, so that a client asking a label for its text finds none.
#pragma once

#include <atk/atk.h>

#include <cstdint>
#include <unordered_map>

#include "platform/accessibility.h"

namespace vesk::atspi {

class Adapter;

struct NodeObject {
    AtkObject parent;
    Adapter* adapter;
    AccessNode node;
};

struct NodeObjectClass {
    AtkObjectClass parent_class;
};

// A new object for `node` (one reference, the caller's).
AtkObject* make_node_object(Adapter& adapter, AccessNode node, std::uint32_t interfaces);

// What the objects ask: the tree while it lives (null after it is withdrawn), and the
// object of a node.
class Adapter {
public:
    virtual ~Adapter() = default;
    virtual AccessTree* tree() const = 0;
    virtual AtkObject* object(AccessNode n) = 0;  // not referenced; null if the tree is gone
};

// The tree and the node behind an ATK object, or null once the tree is withdrawn.
inline AccessTree* node_tree(gpointer p, AccessNode& node) {
    NodeObject* o = reinterpret_cast<NodeObject*>(p);
    node = o->node;
    return o->adapter ? o->adapter->tree() : nullptr;
}

// Where coordinates of a kind start on the screen for a node: (0,0) for the screen,
// its window's top-left corner, or its parent's (atk_text.cpp's and atk_node.cpp's).
Point coords_origin(AccessTree& tree, AccessNode node, AtkCoordType coords);

// AtkText and AtkEditableText (atk_text.cpp).
void text_iface_init(gpointer iface, gpointer data);
void editable_text_iface_init(gpointer iface, gpointer data);

}  // namespace vesk::atspi
