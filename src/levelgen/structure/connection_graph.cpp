/*
 * Pairs each room exit with an exit of another room and returns the exits as nodes with partners
 * set. exitNodes turns each exit rectangle into a node and records each room's node indexes in
 * roomSet, which every later step reads. candidateLists builds one cost-sorted list of links per
 * room on separate tasks. minimumPairing then keeps taking the cheapest link of all and merges the
 * two rooms' groups. Three pairSpare passes, from strict to any, pair the exits still free, and
 * partnerForLoneExit gives each exit left over a one-sided partner.
 */
#include "structure/connection_graph.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <limits>

#include "zarn/dlog/dlog.h"
#include "zarn/go.h"

namespace structure {

namespace dlog = zarn::dlog;

namespace {

// A node's position is its room's origin plus the exit's lower corner, its cluster is the room
// index and its size is the longer side; an exit spanning 2..2 by 5..7 gives width 1, height 3,
// size 3 and dim (1, 3). roomSet[m] receives the index each node is about to have, so it must
// arrive sized to the room count.
std::vector<exitNode> exitNodes(const std::vector<Room>& rooms, std::vector<std::vector<int>>& roomSet) {
    std::vector<exitNode> nodes;
    for (std::size_t m = 0; m < rooms.size(); ++m) {
        dlog::Verb("Creating connection  nodes for room ", m);
        const Room& room = rooms[m];
        for (const Rect& e : room.Exit) {
            roomSet[m].push_back(static_cast<int>(nodes.size()));
            exitNode n;
            n.X = room.X + e.minX;
            n.Y = room.Y + e.minY;
            n.cluster = static_cast<int>(m);
            const int width = e.maxX - e.minX + 1;
            const int height = e.maxY - e.minY + 1;
            n.size = std::max(width, height);
            n.dim = {static_cast<double>(width), static_cast<double>(height)};
            dlog::Verb("Size ", n.size, " Exit found");
            nodes.push_back(n);
        }
    }
    return nodes;
}

// Every link from an exit of room i to an exit of another room, cheapest
// first; links of equal cost keep the order they were made in.
ConnectionList candidatesOf(std::size_t i, const std::vector<std::vector<int>>& roomSet,
                            const std::vector<exitNode>& nodes) {
    ConnectionList list;
    for (std::size_t j = 0; j < roomSet.size(); ++j) {
        if (j == i) continue;
        for (int k : roomSet[i]) {
            for (int e : roomSet[j]) {
                // Size mismatch costs 200 per cell: exits of sizes 3 and 1 lying 40 apart cost 40
                // + 2 × 200 = 440, so a matched pair less than 400 further away still wins.
                const double matched = std::abs(nodes[k].size - nodes[e].size);
                list.push_back({k, e, nodeDistance(nodes[k], nodes[e]) + 200 * matched, matched});
            }
        }
    }
    std::ranges::stable_sort(list, {}, &connection::distance);
    return list;
}

std::vector<ConnectionList> candidateLists(const std::vector<std::vector<int>>& roomSet,
                                           const std::vector<exitNode>& nodes) {
    std::vector<std::future<ConnectionList>> reports;
    reports.reserve(roomSet.size());
    for (std::size_t i = 0; i < roomSet.size(); ++i) {
        // roomSet and nodes are captured by reference, which holds because every future is waited
        // on below before this function returns.
        std::packaged_task<ConnectionList()> task([i, &roomSet, &nodes] { return candidatesOf(i, roomSet, nodes); });
        reports.push_back(task.get_future());
        zarn::go(std::move(task));
    }
    std::vector<ConnectionList> lists;
    for (auto& report : reports) {
        ConnectionList list = report.get();
        // A room with no exits, or with no other room having exits, gives an empty list; it is
        // dropped because minimumPairing reads each list's front.
        if (!list.empty()) lists.push_back(std::move(list));
    }
    return lists;
}

void join(std::vector<exitNode>& nodes, int a, int b) {
    nodes[a].partner = b;
    nodes[b].partner = a;
}

// Takes the cheapest link over all lists until none is left, so that each
// exit is used once and no two rooms of one group are joined twice.
void minimumPairing(std::vector<exitNode>& nodes, std::vector<ConnectionList> lists) {
    // Group labels live in this local copy, so nodes[].cluster stays the room index.
    std::vector<int> clusterSet(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) clusterSet[i] = nodes[i].cluster;
    dlog::Verb("Starting new Connection Algorithm");
    if (!lists.empty()) dlog::Verb("ConnectionSetMin", lists[0].front());
    // Each round removes at least the chosen link, since it touches its own exits, so the loop
    // ends; equal fronts go to the lower list index.
    while (!lists.empty()) {
        std::size_t best = 0;
        for (std::size_t l = 1; l < lists.size(); ++l) {
            if (lists[l].front().distance < lists[best].front().distance) best = l;
        }
        dlog::Verb("Sorted Distance for connections");
        const connection chosen = lists[best].front();
        join(nodes, chosen.node1, chosen.node2);
        const int c1 = clusterSet[chosen.node1];
        const int c2 = clusterSet[chosen.node2];
        dlog::Verb("connected:", c1, c2);
        // Both exits are now spent and the two groups are one, so every link using either exit or
        // joining these two groups again is struck from all lists.
        for (auto& list : lists) {
            std::erase_if(list, [&](const connection& c) {
                const bool touches = c.node1 == chosen.node1 || c.node1 == chosen.node2 || c.node2 == chosen.node1 ||
                                     c.node2 == chosen.node2;
                const int a = clusterSet[c.node1];
                const int b = clusterSet[c.node2];
                const bool sameGroups = (a == c1 && b == c2) || (a == c2 && b == c1);
                if (touches || sameGroups) dlog::Verb("Removing, len: ", list.size());
                return touches || sameGroups;
            });
        }
        std::erase_if(lists, [](const ConnectionList& list) { return list.empty(); });
        // Relabels group c2 as c1 on exits still named by remaining links, so when the merged
        // group is later joined to a third group, links from former c2 rooms to it are struck too.
        for (const auto& list : lists) {
            for (const connection& c : list) {
                if (clusterSet[c.node1] == c2) {
                    clusterSet[c.node1] = c1;
                } else if (clusterSet[c.node2] == c2) {
                    clusterSet[c.node2] = c1;
                }
            }
        }
    }
}

// The spare exits: each free exit takes the first later free exit that
// `fits`.
template <class Fits>
void pairSpare(std::vector<exitNode>& nodes, Fits fits, const char* message) {
    // Earlier exits get first pick; an exit with no fitting later partner stays free for the next
    // pass.
    const int n = static_cast<int>(nodes.size());
    for (int w = 0; w < n; ++w) {
        if (nodes[w].partner != -1) continue;
        for (int j = w + 1; j < n; ++j) {
            if (nodes[j].partner != -1 || !fits(w, j)) continue;
            join(nodes, w, j);
            dlog::Info(message, j, w);
            break;
        }
    }
}

// The nearest exit of another room, one of the lone exit's width first;
// -1 when no other room has an exit.
int partnerForLoneExit(const std::vector<exitNode>& nodes, int lone) {
    // Candidates need not be free, since the lone exit's link is set on its side only; equal width
    // beats any distance, then the shorter distance wins and ties keep the earlier index.
    int best = -1;
    auto better = [&](int candidate) {
        if (best == -1) return true;
        const bool sameNow = nodes[candidate].size == nodes[lone].size;
        const bool sameBest = nodes[best].size == nodes[lone].size;
        if (sameNow != sameBest) return sameNow;
        return nodeDistance(nodes[lone], nodes[candidate]) < nodeDistance(nodes[lone], nodes[best]);
    };
    for (int k = 0; k < static_cast<int>(nodes.size()); ++k) {
        if (nodes[k].cluster != nodes[lone].cluster && better(k)) best = k;
    }
    return best;
}

}  // namespace

std::vector<exitNode> findConnectionGraph(const std::vector<Room>& rooms) {
    dlog::Info("Finding Connection Graph");
    std::vector<std::vector<int>> roomSet(rooms.size());
    std::vector<exitNode> nodes = exitNodes(rooms, roomSet);

    dlog::Verb("Starting Merge of Connection Graph");
    minimumPairing(nodes, candidateLists(roomSet, nodes));

    dlog::Verb("Redefining rooms as connection nodes");
    for (std::size_t m = 0; m < roomSet.size(); ++m) {
        for (int e : roomSet[m]) nodes[e].cluster = static_cast<int>(m);
    }
    if (dlog::DebugLevel() >= dlog::LogLevel::Verbose) {
        for (std::size_t i = 0; i < nodes.size(); ++i) dlog::Verb("Exit", i, "is paired with exit", nodes[i].partner);
    }

    auto otherRoomWithin = [&](int w, int j) {
        return nodes[w].cluster != nodes[j].cluster && nodeDistance(nodes[w], nodes[j]) < MAXIMUM_DISTANCE;
    };
    // The first pass also needs equal width and a free exit whose room has more than one exit; the
    // second drops both; the third takes any later free exit, even in the same room.
    pairSpare(
        nodes,
        [&](int w, int j) {
            return otherRoomWithin(w, j) && nodes[w].size == nodes[j].size &&
                   roomSet[static_cast<std::size_t>(nodes[w].cluster)].size() != 1;
        },
        "connected to similar size");
    pairSpare(nodes, otherRoomWithin, "connected to close enough");
    pairSpare(nodes, [](int, int) { return true; }, "failed and greedily connected");

    // An exit still free here, such as the last of an odd count, points at a partner that keeps
    // its own partner; with no other room having exits it stays at -1.
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (nodes[i].partner != -1) continue;
        dlog::Warn("Failed to find a pairing...");
        const int p = partnerForLoneExit(nodes, i);
        if (p == -1) continue;
        nodes[i].partner = p;
        dlog::Info("lone exit", i, "joined to exit", p, "of room", nodes[p].cluster);
    }

    for (std::size_t i = 0; i < nodes.size(); ++i) dlog::Info(i, nodes[i]);
    return nodes;
}

}  // namespace structure
