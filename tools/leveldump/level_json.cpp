/*
 * Serializes a generated level as one JSON object on a stream, with its fields in a fixed order
 * and each after the first opened by ",\n". List writes flat arrays and Rows writes grids, both
 * through callbacks that stream directly to the same output. Tiles, labels and weights come from
 * the level's x-major storage but are written row by row, so a grid row is one y. Doors and
 * encoders are gathered by a full scan first and written afterwards. Collision boxes come from one
 * wide query on the collision tree, each tagged by Owner against the generator's wall boxes.
 */
#include "level_json.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class/labels.h"
#include "effects/destructible.h"
#include "structure/patrol.h"
#include "tile/collision_tile.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"

namespace leveldump {

namespace {

// Tile ids in this span are encoders; the keycard is the id minus FirstEncoderId plus one, so id
// 29 gives keycard 3.
constexpr int FirstEncoderId = 27;
constexpr int LastEncoderId = 30;

// Writes "[a, b, ...]" with each element through f.
template <class Items, class F>
void List(std::ostream& out, const Items& items, F&& f) {
    out << '[';
    bool first = true;
    for (const auto& item : items) {
        // The separator goes before every element but the first, so an empty range writes "[]".
        if (!first) out << ", ";
        first = false;
        f(item);
    }
    out << ']';
}

// `height` rows of `width` cells, each written by cell(x, y).
template <class F>
void Rows(std::ostream& out, int width, int height, F&& cell) {
    out << "[\n";
    for (int y = 0; y < height; ++y) {
        out << "    [";
        for (int x = 0; x < width; ++x) {
            if (x > 0) out << ", ";
            cell(x, y);
        }
        // Only the last row omits its comma; with height 0 nothing but "[\n  ]" is written.
        out << (y + 1 < height ? "],\n" : "]\n");
    }
    out << "  ]";
}

// The box; with its owner when one is given.
void Box(std::ostream& out, const zarn::collision::Space& s, std::string_view owner = {}) {
    out << "{\"x\": " << s.GetX() << ", \"y\": " << s.GetY() << ", \"w\": " << s.GetW() << ", \"h\": " << s.GetH()
        << ", \"label\": " << s.GetLabel();
    if (!owner.empty()) out << ", \"owner\": \"" << owner << '"';
    out << '}';
}

// Who a box belongs to: a checker tells walls from props by it, and props
// that a shot breaks from those that stay.
std::string_view Owner(const zarn::collision::Space& s, const std::vector<zarn::collision::Space>& walls) {
    // Matched by Space equality against the generator's wall boxes, so a wall is named before its
    // CID is looked at.
    if (std::ranges::find(walls, s) != walls.end()) return "wall";
    // Global-owned boxes have no entity whose effects could be checked.
    if (s.GetCID().IsGlobal()) return "none";
    return s.GetCID().E<effects::Destructible>() ? "crate" : "entity";
}

}  // namespace

void WriteJSON(std::ostream& out, const structure::GeneratedLevel& made) {
    const structure::Level& l = *made.level;
    const int w = l.Width();
    const int h = l.Height();
    out << "{\n  \"width\": " << w << ",\n  \"height\": " << h << ",\n  \"keycard\": " << made.playerKeycard
        << ",\n  \"encodersPlanned\": {";
    bool firstPlan = true;
    for (const auto& [keycard, count] : made.encodersPlanned) {
        out << (firstPlan ? "" : ", ") << '"' << keycard << "\": " << count;
        firstPlan = false;
    }
    out << "},\n  \"tiles\": [\n";
    for (std::size_t layer = 0; layer < structure::LevelLayers; ++layer) {
        Rows(out, w, h, [&](int x, int y) {
            // A column shorter than the height is padded with 0, the same value a nil tile gives.
            const auto& t = y < static_cast<int>(l[layer][x].size()) ? l[layer][x][y] : nullptr;
            out << (tile::IsNil(t) ? 0 : t->Id());
        });
        out << (layer + 1 < structure::LevelLayers ? ",\n" : "\n");
    }
    out << "  ],\n  \"labels\": ";
    Rows(out, w, h, [&](int x, int y) {
        // Only layer 0 carries labels; cells whose tile is not a CollisionTile, or has an empty
        // space, are written as null.
        const auto c = std::dynamic_pointer_cast<tile::CollisionTile>(l[0][x][y]);
        if (c && c->GetSpace()) {
            out << c->GetSpace().GetLabel();
        } else {
            out << "null";
        }
    });
    out << ",\n  \"weights\": ";
    // The grid's width is the weights' own column count; with no weights the height is 0, so a hub
    // writes an empty grid rather than a w-by-h one.
    Rows(out, static_cast<int>(made.pathWeights.size()), made.pathWeights.empty() ? 0 : h, [&](int x, int y) {
        out << (y < static_cast<int>(made.pathWeights[x].size()) ? made.pathWeights[x][y] : 0);
    });
    out << ",\n  \"start\": {\"x\": " << structure::PlayerStartX << ", \"y\": " << structure::PlayerStartY << "}";
    out << ",\n  \"rooms\": ";
    List(out, made.rooms, [&](const structure::Room& r) {
        out << "{\"x\": " << r.X << ", \"y\": " << r.Y << ", \"w\": " << structure::width(r.Tiles[0])
            << ", \"h\": " << structure::height(r.Tiles[0]) << ", \"type\": \""
            << (r.LevelStart ? "entrance" : r.LevelEnd ? "exit" : "room") << "\", \"lock\": " << r.Lock << '}';
    });
    out << ",\n  \"patrolNodes\": ";
    // A level without rooms, such as the hub, lists no nodes, whatever levelPNodes holds.
    List(out, made.rooms.empty() ? std::vector<structure::Point>{} : structure::levelPNodes,
         [&](const structure::Point& p) { out << '[' << p.X << ", " << p.Y << ']'; });
    out << ",\n  \"enemies\": ";
    List(out, made.enemies, [&](const structure::EnemyPlan& e) {
        // Reads the first point of the route as the enemy's cell, so each planned route must be
        // non-empty.
        out << "{\"kind\": \"" << structure::EnemyKindName(e.kind) << "\", \"cell\": [" << e.route.front().X << ", "
            << e.route.front().Y << "], \"route\": ";
        List(out, e.route, [&](const structure::Point& p) { out << '[' << p.X << ", " << p.Y << ']'; });
        out << '}';
    });
    out << ",\n  \"pickups\": ";
    List(out, made.pickups, [&](const std::shared_ptr<effects::Pickup>& p) {
        out << "{\"x\": " << p->X() << ", \"y\": " << p->Y() << ", \"code\": " << p->Bonus << '}';
    });
    std::vector<std::string> doors;
    std::vector<std::string> encoders;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            for (std::size_t layer = 0; layer < structure::LevelLayers; ++layer) {
                const auto& t = l[layer][x][y];
                if (!t) continue;
                // Every layer is checked, so two matching tiles in one cell give two entries with
                // the same position.
                const std::string at = "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
                if (const auto d = std::dynamic_pointer_cast<tile::DoorTile>(t)) {
                    doors.push_back(at + ", \"keycard\": " + std::to_string(d->Lock()) + "}");
                } else if (t->Id() >= FirstEncoderId && t->Id() <= LastEncoderId) {
                    encoders.push_back(at + ", \"keycard\": " + std::to_string(t->Id() - FirstEncoderId + 1) + "}");
                }
            }
        }
    }
    out << ",\n  \"doors\": ";
    List(out, doors, [&](const std::string& s) { out << s; });
    out << ",\n  \"encoders\": ";
    List(out, encoders, [&](const std::string& s) { out << s; });
    // A query box from -1e6 spanning 2e6 covers coordinates from -1e6 to 1e6, catching every box
    // in that range.
    const auto all = zarn::collision::Hits(zarn::collision::NewUnassignedSpace(-1e6, -1e6, 2e6, 2e6));
    std::vector<zarn::collision::Space> solids;
    std::vector<zarn::collision::Space> ends;
    for (const auto& s : all) {
        // Unassigned boxes are left out of both lists; level-end boxes appear in solids as well as
        // in ends.
        if (s.GetLabel() == zarn::collision::LabelUnassigned) continue;
        solids.push_back(s);
        if (s.GetLabel() == class_::LabelLevelEnd) ends.push_back(s);
    }
    out << ",\n  \"solids\": ";
    List(out, solids, [&](const zarn::collision::Space& s) { Box(out, s, Owner(s, made.wallBoxes)); });
    out << ",\n  \"levelEnd\": ";
    List(out, ends, [&](const zarn::collision::Space& s) { Box(out, s); });
    out << "\n}\n";
}

}  // namespace leveldump
