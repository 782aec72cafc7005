#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sibratarvel {

// The result file name of a race title (cp1252): upper case by the cp1252
// letters, then the first "/", the first "(", the first ")" and the first "-"
// removed, in that order. Without ".lif"; not trimmed.
std::string resultFileName(std::string_view title);

// The result file in `resultFolder`: the name followed by ".lif". Nothing when
// that is refused as a file name (a title with a second "/", "Con"), so that
// no write lands outside the result folder and every system gives one file.
std::optional<std::filesystem::path> resultFilePath(const std::filesystem::path& resultFolder,
                                                    std::string_view fileName);

} // namespace sibratarvel
