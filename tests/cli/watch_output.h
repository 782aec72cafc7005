#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace sibratarvel::test {

// How many lines of `watch` output name each camera file; a line reads
// "HH:MM:SS <camera file> -> <LIF file>" or "HH:MM:SS <camera file> : <why not>";
// the lines of several files up to date and of a followed start list are left out.
std::map<std::string, int> conversionsByFile(const std::string& out);

// Standard error without the warnings about converted files ("attention"
// lines), which name races without a backup file.
std::string withoutWarnings(const std::string& err);

// Standard error without what every run of `watch` may say: its first and
// last lines, the warnings and the failed conversions (each of which also has
// its line on standard output).
std::string withoutRunReport(const std::string& err);

// Polls `done` until it holds or `limit` has passed; returns its last answer.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace sibratarvel::test
