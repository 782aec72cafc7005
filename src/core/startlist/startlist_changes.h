#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sibratarvel {

// How one start list differs from the one it replaces, race by race: a race
// is its line of Startlist.csv and the athlete lines under it, known by its
// race identifier (cp1252, as the file holds it).
struct StartlistChanges {
    std::size_t races = 0; // in the new start list
    std::vector<std::string> added;
    std::vector<std::string> changed; // the race line or one of its athletes differs
    std::vector<std::string> removed;

    bool none() const { return added.empty() && changed.empty() && removed.empty(); }
};

// The race identifiers of Startlist.csv lines, sorted, each once.
std::vector<std::string> startlistRaces(const std::vector<std::string>& lines);

// `before` and `after` are Startlist.csv lines (the two leading empty lines
// may stand in them or not). Lines before the first race line count as a
// race of their own with the empty identifier, as the export names them.
StartlistChanges compareStartlists(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after);

// " : 48 courses, 2 ajoutées, 3 modifiées, 1 retirée", the races named when
// they are few: what a front end says after "Startlist.csv mis à jour depuis …".
std::string describeChanges(const StartlistChanges& changes);

} // namespace sibratarvel
