/*
 * Writes a number, a space and the noun form that fits that number.
 */
#include "text/french_count.h"

namespace sibratarvel {

std::string frenchCount(std::size_t n, std::string_view singular, std::string_view plural) {
    std::string text = std::to_string(n);
    text += ' ';
    text += n <= 1 ? singular : plural;
    return text;
}

} // namespace sibratarvel
