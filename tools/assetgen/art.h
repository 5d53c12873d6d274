#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "assetgen/canvas.h"

// Every picture of the asset tree, keyed by its path below "assets/images/".
// The families live in their own files; main checks that together they paint
// exactly the images of the manifest, each once.
namespace assetgen {

struct Painting {
    std::string_view path;
    std::function<Canvas()> paint;
};

void AddCharacters(std::vector<Painting>& out);
void AddRobots(std::vector<Painting>& out);
void AddTiles(std::vector<Painting>& out);
void AddDoors(std::vector<Painting>& out);
void AddHud(std::vector<Painting>& out);
void AddItems(std::vector<Painting>& out);
void AddProps(std::vector<Painting>& out);

std::vector<Painting> AllPaintings();

}  // namespace assetgen
