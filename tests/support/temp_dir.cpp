/*
 * Gives a test its own randomly named folder and the means to put files in it, then read back
 * their bytes or a sorted listing to compare.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace sibratarvel::test {

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("sibratarvel-test-" + std::to_string(random()));
        // False means the name already exists, so a folder made by someone else is never adopted;
        // another random number is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have made a folder read-only; give the right back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Runs before the increment descends into this entry, so a locked subfolder can be opened
        // by then.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(std::string_view name, std::string_view bytes) const {
    const auto file = *this / name;
    // The name may hold subfolders: "a/b.txt" makes "a" first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string listFolder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(utf8Text(entry.path().filename()));
    }
    // Directory order is unspecified; sorting by bytes makes the result comparable.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) {
        // Entries "b" and "a" give "a b"; an empty folder gives "".
        joined += (joined.empty() ? "" : " ") + name;
    }
    return joined;
}

} // namespace sibratarvel::test
