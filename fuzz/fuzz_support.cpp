/*
 * Gives each fuzz target a private folder tree on disk and a check of what stands in it. A target
 * builds one Scratch, calls reset before each input, writes its files, runs the code under test,
 * then lists folders with expectOnly.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sibratarvel::fuzz {

Scratch::Scratch(std::string_view name) {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const auto base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's tree.
    root_ = base / (std::string(name) + "-" + std::to_string(getpid()));
}

void Scratch::reset(std::initializer_list<std::string_view> folders) const {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const auto folder : folders) {
        // Creates one level only, so a nested folder must come after its parent in the list.
        std::filesystem::create_directory(root_ / folder);
    }
}

std::filesystem::path Scratch::write(std::string_view name, const std::uint8_t* data,
                                     std::size_t size) const {
    const auto file = root_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void expectOnly(const std::filesystem::path& folder,
                std::initializer_list<std::string_view> names) {
    // Looks at direct entries only, and an expected name that is absent is accepted.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::fprintf(stderr, "unexpected entry %s in %s\n", name.c_str(), folder.c_str());
            std::abort();
        }
    }
}

} // namespace sibratarvel::fuzz
