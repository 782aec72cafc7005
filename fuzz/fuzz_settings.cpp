// The settings line as the window loads it, and the Windows-form folders in it
// turned into host paths: no crash, a saved line reads back the same, and no
// folder ever resolves outside its drive's host folder.
#include "paths/drive_map.h"
#include "paths/windows_path.h"
#include "settings/settings_line.h"

#include <cstdlib>
#include <string>

namespace {

const sibratarvel::DriveMap& drives() {
    static const sibratarvel::DriveMap map = [] {
        sibratarvel::DriveMap m;
        m.map("C:", "/srv/c");
        m.map("D:", "/media/usb");
        return m;
    }();
    return map;
}

bool under(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto relative = path.lexically_normal().lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto pieces = sibratarvel::settingsPieces(line);
    sibratarvel::SettingsValues values;
    for (std::size_t i = 0; i < values.folders.size() && i + 1 < pieces.size(); ++i) {
        values.folders[i] = pieces[i + 1];
        if (const auto host = drives().toHost(pieces[i + 1])) {
            const auto drive = sibratarvel::driveOf(pieces[i + 1]);
            const auto root = drive && (*drive)[0] == 'C' ? "/srv/c" : "/media/usb";
            if (!under(*host, root)) {
                std::abort();
            }
        }
    }
    if (pieces.size() > 6) {
        (void)sibratarvel::parseCameraStyle(pieces[6]);
    }
    const auto built = sibratarvel::buildSettingsLine(values);
    if (built.unwritable == 0) {
        const auto again = sibratarvel::settingsPieces(built.line);
        for (std::size_t i = 0; i < values.folders.size(); ++i) {
            // A folder holding ";" cannot survive a line cut at ";"; anything else must.
            if (values.folders[i].find(';') == std::string::npos &&
                (again.size() <= i + 1 || again[i + 1] != values.folders[i])) {
                std::abort();
            }
        }
    }
    return 0;
}
