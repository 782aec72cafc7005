/*
 * Lists the names in a folder, filtered and sorted. The three public listings differ only in the
 * `keep` test they pass to listFolder, which has one form for Windows and one for other systems
 * and applies the shared name rules before that test. matchesPattern serves the pattern tests and
 * lessIgnoringCase the sort; both fold case through `lower`. A folder that cannot be read to its
 * end gives nothing, not a partial list.
 */
#include "files/folder_listing.h"

#include "text/windows_name.h"

#include <algorithm>

#if defined(_WIN32)
#include "files/folder_entries_windows.h"
#endif

namespace sibratarvel {

namespace {

// Only ASCII letters fold; the bytes of multi-byte UTF-8 characters pass unchanged, so accented
// capitals stay distinct from their small forms.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

#if defined(_WIN32)
// What the keep rules below ask of an entry, from the listing's own data.
struct Entry {
    const FolderEntry& entry;
    bool is_directory(std::error_code&) const { return entry.folder; }
    bool is_regular_file(std::error_code&) const { return entry.ordinaryFile; }
};

template <typename Keep>
std::optional<std::vector<std::string>> listFolder(const std::filesystem::path& folder, Keep keep) {
    auto entries = readFolderEntries(folder);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (auto& entry : *entries) {
        if (isWindowsName(entry.name) && entry.name[0] != '.' && keep(Entry{entry}, entry.name)) {
            names.push_back(std::move(entry.name));
        }
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}
#else
using Entry = std::filesystem::directory_entry;

template <typename Keep>
std::optional<std::vector<std::string>> listFolder(const std::filesystem::path& folder, Keep keep) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto u8 = it->path().filename().u8string();
        std::string name(u8.begin(), u8.end());
        // `keep` comes last, since asking an entry's kind can cost a system call.
        if (isWindowsName(name) && name[0] != '.' && keep(*it, name)) {
            names.push_back(std::move(name));
        }
    }
    // A failed increment turns the iterator into the end one, so the loop stops as if finished and
    // only `ec` tells the difference.
    if (ec) {
        return std::nullopt;
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

#endif

} // namespace

std::optional<std::vector<std::string>> listSubfolders(const std::filesystem::path& folder) {
    return listFolder(folder, [](const Entry& entry, const std::string&) {
        std::error_code ec;
        return entry.is_directory(ec);
    });
}

std::optional<std::vector<std::string>> listMatchingFiles(const std::filesystem::path& folder,
                                                          std::string_view pattern) {
    return listFolder(folder, [pattern](const Entry& entry, const std::string& name) {
        std::error_code ec;
        return entry.is_regular_file(ec) && matchesPattern(name, pattern);
    });
}

std::optional<std::vector<std::string>> listMatchingEntries(const std::filesystem::path& folder,
                                                            std::string_view pattern) {
    return listFolder(folder, [pattern](const Entry&, const std::string& name) {
        return matchesPattern(name, pattern);
    });
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match: on a mismatch, let the last "*" swallow one more character.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the name position are kept for a
            // later retry.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // With "abcb" and "*b", the first "b" matches but "c" remains, so the star takes "ab",
            // then "abc", and the last "b" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may remain: "a*" matches
    // "a".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    // One walk over both names: the order of the names in lower case, then,
    // for names equal but for case, their plain order.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared unsigned, so that UTF-8 bytes above 127 sort after ASCII even where char is
        // signed.
        const auto x = static_cast<unsigned char>(lower(a[i]));
        const auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) {
            return x < y;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Puts "A.cl" before "a.cl", since 'A' is 65 and 'a' is 97.
    return a < b;
}

} // namespace sibratarvel
