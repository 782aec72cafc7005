/*
 * Keeps a message as a list of texts and paths, joined in order only by render, which asks the
 * caller's PathNamer for the name of each path.
 */
#include "paths/message.h"

#include "paths/path_text.h"

namespace sibratarvel {

std::string hostPathName(const std::filesystem::path& path) {
    return utf8Text(path);
}

Message& Message::append(std::string_view text) {
    // Empty text adds no part, so empty() stays true after it.
    if (!text.empty()) {
        parts_.emplace_back(std::string(text));
    }
    return *this;
}

Message& Message::append(const Message& other) {
    parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
    return *this;
}

std::string Message::render(const PathNamer& name) const {
    std::string text;
    for (const auto& part : parts_) {
        if (const auto* words = std::get_if<std::string>(&part)) {
            text += *words;
        } else {
            text += "« " + name(std::get<std::filesystem::path>(part)) + " »";
        }
    }
    return text;
}

} // namespace sibratarvel
