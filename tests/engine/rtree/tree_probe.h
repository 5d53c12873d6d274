/*
 * TreeProbe reads an Rtree's root node and height members directly, so tests can look at the
 * tree's shape and edit it. Leaves and Objects walk the nodes depth first, left to right. Check
 * walks every node from the root and writes a text for each broken rule it finds, joined with ";
 * ". The result is empty only when nothing is wrong and the object count equals Size().
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rtree/node.h"
#include "rtree/rtree.h"

namespace rtree {

// Test-side view of a tree's nodes.
struct TreeProbe {
    // The non-const overload lets a test rewire nodes in place, as the death test does.
    static node& Root(Rtree& t) { return *t.root; }
    static const node& Root(const Rtree& t) { return *t.root; }
    // Height counts levels; a tree whose root is a leaf has height 1.
    static int Height(const Rtree& t) { return t.height; }

    // The leaves from left to right, depth first.
    static std::vector<const node*> Leaves(const Rtree& t) {
        std::vector<const node*> out;
        collectLeaves(*t.root, out);
        return out;
    }

    // Every stored object in tree order.
    static std::vector<std::shared_ptr<Spatial>> Objects(const Rtree& t) {
        std::vector<std::shared_ptr<Spatial>> out;
        // The order follows Leaves, so objects come out in the order their leaves lie in the tree.
        for (const node* leaf : Leaves(t)) {
            for (const entry& e : leaf->entries) out.push_back(e.obj);
        }
        return out;
    }

    // The first fault in the tree's shape, or "" when there is none. With
    // fullNodes, every node but the root must also hold MinChildren entries.
    static std::string Check(const Rtree& t, bool fullNodes) {
        // Faults are added to one stream rather than returned as soon as one is found, so a single
        // call reports everything that is wrong.
        std::ostringstream fault;
        const node& root = *t.root;
        if (root.parent != nullptr) fault << "root has a parent; ";
        if (root.level != t.height) fault << "root level " << root.level << " != height " << t.height << "; ";
        // An inner root needs at least two children; a root with a single child should have been
        // replaced by that child.
        if (!root.leaf && root.entries.size() < 2) fault << "inner root with " << root.entries.size() << " entries; ";
        int objects = 0;
        // objects counts leaf entries during the walk so the total can be compared with Size()
        // afterwards.
        checkNode(root, true, fullNodes, objects, fault);
        if (objects != t.Size()) fault << "holds " << objects << " objects, Size() says " << t.Size() << "; ";
        return fault.str();
    }

private:
    static void collectLeaves(const node& n, std::vector<const node*>& out) {
        if (n.leaf) {
            out.push_back(&n);
            return;
        }
        // Inner entries are dereferenced without a check here; Check is what reports an inner
        // entry that lacks a child.
        for (const entry& e : n.entries) collectLeaves(*e.child, out);
    }

    static void checkNode(const node& n, bool isRoot, bool fullNodes, int& objects, std::ostringstream& fault) {
        const auto count = static_cast<int>(n.entries.size());
        const auto where = [&] { return "level " + std::to_string(n.level) + " node: "; };
        // The root is exempt only from the lower bound. Other nodes need MinChildren entries under
        // fullNodes, and otherwise at least one entry.
        if (count > Rtree::MaxChildren) fault << where() << count << " entries; ";
        if (!isRoot && count < (fullNodes ? Rtree::MinChildren : 1)) fault << where() << count << " entries; ";
        // A node is a leaf exactly when it is level 1; a leaf flag on a level-2 node is a fault.
        if (n.leaf != (n.level == 1)) fault << where() << "leaf flag does not match level; ";
        for (std::size_t i = 0; i < n.entries.size(); ++i) {
            // boxes is a packed copy of the entries' covers, and it must match them index by
            // index.
            if (!(n.boxes.Get(i) == n.entries[i].cover))
                fault << where() << "packed box " << i << " " << n.boxes.Get(i) << " is not the entry's " << n.entries[i].cover << "; ";
        }
        for (const entry& e : n.entries) {
            if (n.leaf) {
                if (!e.obj || e.child) fault << where() << "leaf entry without object or with child; ";
                else if (!(e.cover == e.obj->Bounds())) fault << where() << "leaf entry box differs from the object's box; ";
                // Counted even when the entry is faulty, so the count compared with Size() still
                // includes it.
                ++objects;
                continue;
            }
            if (!e.child || e.obj) {
                fault << where() << "inner entry without child or with object; ";
                // Skipping the remaining checks ensures a missing child is never dereferenced.
                continue;
            }
            if (e.child->parent != &n) fault << where() << "child's parent is wrong; ";
            if (e.child->level != n.level - 1) fault << where() << "child at level " << e.child->level << "; ";
            // An inner entry's cover must equal its child's recomputed bounding box, so an edit
            // that leaves a stale box shows up here.
            if (!(e.cover == computeBoundingBox(*e.child)))
                fault << where() << "box " << e.cover << " is not the child's cover " << computeBoundingBox(*e.child) << "; ";
            checkNode(*e.child, false, fullNodes, objects, fault);
        }
    }
};

}  // namespace rtree
