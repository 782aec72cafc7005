#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace sibratarvel {

// How a front end names a path: the window in the Windows form the operator
// knows, the command line as the host path it was given.
using PathNamer = std::function<std::string(const std::filesystem::path&)>;

// The host path as text.
std::string hostPathName(const std::filesystem::path& path);

// A French sentence (UTF-8) about files, made once in the core; its paths
// are named only when a front end shows it, each between « ».
class Message {
  public:
    Message() = default;
    explicit Message(std::string_view text) { append(text); }

    Message& append(std::string_view text);
    // Exactly a path: text never turns into one by accident.
    template <typename Path>
    requires std::same_as<Path, std::filesystem::path> Message& append(const Path& path) {
        parts_.emplace_back(path);
        return *this;
    }
    Message& append(const Message& other);

    bool empty() const { return parts_.empty(); }
    std::string render(const PathNamer& name) const;

  private:
    std::vector<std::variant<std::string, std::filesystem::path>> parts_;
};

} // namespace sibratarvel
