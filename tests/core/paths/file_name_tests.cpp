#include "paths/file_name.h"
#include "paths/path_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sibratarvel {
namespace {

struct NameCase {
    std::string name;   // cp1252
    std::string reason; // a part of the refusal; empty when the name is fine
};

std::vector<NameCase> nameCases() {
    std::vector<NameCase> cases{
        {"Temp12S2CAM", ""},
        {"Temp", ""},
        {"100M CAM SERIE 2  FINALE A.lif", ""},
        {"HAIES \xC9LITE \x8C\x9F.lif", ""}, // ÉŒŸ: cp1252 letters are fine
        {".lif", ""},                        // an empty title's result file
        {"CONSOLE.lif", ""},
        {"NULL", ""},
        {"COM10.lif", ""},
        {"LPT0", ""},
        {"AUX-1.lif", ""},
        {"Temp..x", ""},
        {"", "vide"},
        {".", "point"},
        {"..", "point"},
        {"Temp..", "point"},
        {"Temp17S1TC.", "point"},
        {"Temp17S1SE ", "espace"},
        {"NUL .lif", "« NUL »"}, // spaces before the extension do not help
        {"COM\xB9.lif", "« COM¹ »"},
        {"lpt\xB3", "« lpt³ »"},
        {std::string("a\0b", 3), "0x00"},
        {"a\tb", "0x09"},
        {"a\x1F"
         "b",
         "0x1F"},
        {"..\\evil", "« \\ »"},
    };
    for (const char c : std::string("<>:\"/\\|?*")) {
        cases.push_back({std::string("Temp17S1TC") + c, std::string("« ") + c + " »"});
        cases.push_back({std::string("A") + c + "B.lif", std::string("« ") + c + " »"});
    }
    std::vector<std::string> devices{"CON", "PRN", "AUX", "NUL"};
    for (char digit = '1'; digit <= '9'; ++digit) {
        devices.push_back(std::string("COM") + digit);
        devices.push_back(std::string("LPT") + digit);
    }
    for (const auto& device : devices) {
        const std::string reason = "« " + device + " »";
        cases.push_back({device, reason});
        cases.push_back({device + ".lif", reason});
        cases.push_back({device + ".tar.gz", reason});
        std::string lower = device;
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        cases.push_back({lower + ".lif", "« " + lower + " »"});
    }
    return cases;
}

// Only names Windows can hold are written, on every system, so that a meeting
// gives the same files wherever it runs; the reason names what is wrong.
TEST(FileName, OnlyNamesWindowsCanHold) {
    for (const auto& [name, reason] : nameCases()) {
        const auto refusal = fileNameRefusal(name);
        if (reason.empty()) {
            EXPECT_FALSE(refusal) << name << ": " << *refusal;
        } else if (!refusal) {
            ADD_FAILURE() << "« " << name << " » is let through";
        } else {
            EXPECT_NE(refusal->find(reason), std::string::npos) << name << ": " << *refusal;
        }
    }
}

// cp1252 names become the same host names on every system: UTF-8 bytes on
// Linux, UTF-16 on Windows, both from the cp1252 table; every name the rule
// lets through comes back as it was.
TEST(FileName, ChildPathConvertsTheNameToTheHostEncoding) {
    const auto path = childPath("meet", "Temp12S2\xC9\x80\x9C");
    EXPECT_EQ(path.filename().u16string(), u"Temp12S2É€œ");
    EXPECT_EQ(path.parent_path(), std::filesystem::path("meet"));
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string name{'T', static_cast<char>(byte)};
        if (fileNameRefusal(name)) {
            continue;
        }
        EXPECT_EQ(cp1252FileName(utf8Text(childPath("meet", name).filename())), name) << byte;
    }
}

} // namespace
} // namespace sibratarvel
