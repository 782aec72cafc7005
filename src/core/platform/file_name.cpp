/*
 * Checks that a name is a single path component, and carries file names between cp1252 and the
 * UTF-8 that paths are built from.
 */
#include "platform/file_name.h"

#include "platform/cp1252.h"

namespace sibratarvel {

bool isSingleComponent(std::string_view cp1252Name) {
    if (cp1252Name.empty() || cp1252Name == "." || cp1252Name == "..") {
        return false;
    }
    // The explicit length 3 keeps the NUL in the set, where a plain literal would end.
    return cp1252Name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path childPath(const std::filesystem::path& folder, std::string_view cp1252Name) {
    const std::string utf8 = cp1252ToUtf8(cp1252Name);
    return folder / std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string cp1252FileName(std::string_view hostName) {
    return utf8ToCp1252(hostName).value_or(std::string(hostName));
}

} // namespace sibratarvel
