/*
 * Collects every family's paintings into one list, family after family in a fixed order.
 */
#include "assetgen/art.h"

namespace assetgen {

std::vector<Painting> AllPaintings() {
    std::vector<Painting> out;
    AddCharacters(out);
    AddRobots(out);
    AddTiles(out);
    AddDoors(out);
    AddHud(out);
    AddItems(out);
    AddProps(out);
    return out;
}

}  // namespace assetgen
