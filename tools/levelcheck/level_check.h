#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level_data.h"
#include "structure/point.h"

// Whether a generated level can be played through, proved on the level
// dump's JSON. From the start, holding the request's keycard and one
// keycard at a time (an encoder replaces the one held; a locked door passes
// only its own keycard), every room, patrol node, pickup, door, encoder and
// the level end must be reached; the walls must be boxed exactly where
// there is no floor; the level must hold every encoder it planned.
//
//   auto problems = levelcheck::CheckLevelText(json);
//   for (const auto& p : *problems) if (!levelcheck::Harmless(p)) ...
namespace levelcheck {

struct Problem {
    // One of a fixed set of texts; those that end in "(harmless)" come of
    // the level's design and leave it playable.
    std::string kind;
    // The cell it concerns, when there is one.
    std::optional<structure::Point> at;
    // What else tells it apart ("keycard 3", "1 of 2"), printable: what it
    // quotes of the level (a room's type, an enemy's kind) is an excerpt of
    // at most MaxQuotedBytes, each byte that is not printable ASCII as \xNN.
    std::string detail;
};

bool Harmless(const Problem& p);

// "kind; at x,y; detail", leaving out what the problem lacks.
std::string Describe(const Problem& p);

// The problems of one kind that a level lists; past them, one problem of
// that kind says how many more were found ("12 more not listed").
inline constexpr std::size_t MaxListedPerKind = 1000;

// Every problem of the level, by rule, each rule in the level's order, and
// then for each kind with more than MaxListedPerKind the count of the rest.
std::vector<Problem> CheckLevel(const LevelData& level);

// The problems of the level in the text, or why the text is no level.
std::expected<std::vector<Problem>, std::string> CheckLevelText(std::string_view json);

}  // namespace levelcheck
