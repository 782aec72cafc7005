#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Lines of the program's files are cut at a fixed one-character separator;
// nothing is ever quoted or escaped, so two adjacent separators give an empty field.
namespace sibratarvel {

std::vector<std::string_view> splitFields(std::string_view line, char separator);

// Field `index` (from 0), or an empty value when the line has fewer fields.
std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t index);

} // namespace sibratarvel
