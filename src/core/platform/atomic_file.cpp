#include "platform/atomic_file.h"

#include "platform/open_file.h"
#include "platform/text_lines.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

namespace sibratarvel {

namespace {

// Hidden, without the target's extension (a program looking for "*.lif" or
// "*.csv" in the folder never picks it up) and of a fixed length, so that a
// target name close to the file-name limit still gets a temporary name.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".sibratarvel-%08x.tmp", counter.fetch_add(1));
    return target.parent_path() / name;
}

} // namespace

bool replaceFile(const std::filesystem::path& target, std::string_view content,
                 std::string& reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        reason = "un dossier porte ce nom";
        return false;
    }
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = temporaryBeside(target);
        errno = 0;
        file = createNewFile(temporary);
        if (file == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (file == nullptr) {
        reason = lastSystemError();
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fflush(file) == 0 && ok;
    if (!ok) {
        reason = lastSystemError();
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        reason = lastSystemError();
    }
    if (ok) {
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            reason = ec.message();
        }
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
    }
    return ok;
}

} // namespace sibratarvel
