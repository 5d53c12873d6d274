#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "rtree/rect.h"
#include "rtree/spatial.h"

// The engine's spatial index: a dynamic R-tree over three-dimensional boxes
// with Guttman's quadratic split.
namespace rtree {

struct node;
struct entry;

// Stores objects under their boxes and finds those that overlap a box. An
// object's box must not change while it is stored: delete, move, insert again.
//
// A tree does not lock its contents: its owner serialises every Insert,
// Delete and SearchIntersect on it (searches alone may run side by side).
// Stored objects are kept alive by the tree until they are deleted.
class Rtree {
public:
    static constexpr int MinChildren = 20;
    static constexpr int MaxChildren = 40;

    // An empty tree; the same as NewRtree().
    Rtree();
    ~Rtree();
    // A moved-from tree is empty and usable.
    Rtree(Rtree&& other);
    Rtree& operator=(Rtree&& other) noexcept;
    Rtree(const Rtree&) = delete;
    Rtree& operator=(const Rtree&) = delete;

    // Stores obj under its current box. An object inserted twice is stored
    // twice; a null pointer is ignored.
    void Insert(std::shared_ptr<Spatial> obj);

    // Removes one stored copy of obj, found by identity under its current
    // box; false, changing nothing, when it is not stored.
    bool Delete(const Spatial& obj);

    // Every stored object whose box overlaps bb by a positive amount on every
    // axis (boxes that only touch do not count), in tree order: depth first,
    // entries in order.
    std::vector<std::shared_ptr<Spatial>> SearchIntersect(const Rect& bb) const;

    // Calls visit(const std::shared_ptr<Spatial>&) with each object that
    // SearchIntersect would list, in the same order, until visit returns
    // false; false when it stopped the search. Nothing is copied unless visit
    // copies it. visit runs inside the search, so it must not change the tree.
    template <class Visit>
    bool Search(const Rect& bb, Visit&& visit) const {
        using Callable = std::remove_reference_t<Visit>;
        return search(
            bb,
            [](void* context, const std::shared_ptr<Spatial>& obj) -> bool {
                return (*static_cast<Callable*>(context))(obj);
            },
            const_cast<void*>(static_cast<const void*>(std::addressof(visit))));
    }

    // The number of objects stored.
    int Size() const { return size; }

private:
    // Lets tests walk the nodes to check the tree's shape.
    friend struct TreeProbe;

    using Visitor = bool (*)(void* context, const std::shared_ptr<Spatial>& obj);
    bool search(const Rect& bb, Visitor visit, void* context) const;

    void insert(entry e, int level);
    std::unique_ptr<node> adjustTree(node* n, std::unique_ptr<node> nn, const Rect& grownBy);
    void condenseTree(node* n);

    std::unique_ptr<node> root;
    int size = 0;
    int height = 1;
};

// An empty tree: a root leaf at level 1, 20 to 40 entries a node.
Rtree NewRtree();

}  // namespace rtree
