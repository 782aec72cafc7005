#include "files/name_length.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace sibratarvel {

namespace {

constexpr long kCommonNameMax = 255;

} // namespace

bool nameTooLongFor(const std::filesystem::path& folder, const std::filesystem::path& name) {
#if defined(_WIN32)
    (void)folder;
    return static_cast<long>(name.native().size()) > kCommonNameMax;
#else
    // The folder's own limit where the system knows it (a missing folder
    // gives none: the write says why it fails).
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return static_cast<long>(name.native().size()) > (limit > 0 ? limit : kCommonNameMax);
#endif
}

} // namespace sibratarvel
