/*
 * Cuts a line at each separator into views of the caller's text, which must outlive them. There is
 * one field more than there are separators: "a;;b" gives three, an empty line one empty field.
 */
#include "text/fields.h"

namespace sibratarvel {

std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string_view{};
}

} // namespace sibratarvel
