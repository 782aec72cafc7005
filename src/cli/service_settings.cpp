/*
 * Reads a service's settings file into watch options, and writes the text of a new one. One table
 * drives both: it gives the names accepted, which are needed, which may be empty, and the example
 * values. Reading goes from bytes to UTF-8 text, then line by line to a name, a checked value and
 * a field, and stops at the first fault, returned with its key and line. Whether the folders exist
 * is a separate check, made on settings already read.
 */
#include "service_settings.h"

#include "paths/path_text.h"
#include "text/cp1252.h"
#include "text/lines.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace sibratarvel::cli {

namespace {

// A new key needs a row in kSettings, a case in take() and one in newSettingsText(), and its name
// in the list of the unknown-setting message.
enum class Key { cameraDir, lifDir, backupDir, camera, intervalMs, eventFile, startlistDir };

struct Setting {
    Key key;
    std::string_view name;
    std::string_view example; // its value in a new settings file
    std::string_view what;    // what a folder is for, or "" for the others
    bool needed;
    bool emptyMeansNone = false; // left empty: not used (an event file not followed)
};

// The order of the rows is the order of the new file, and a row's position is its index in
// givenOn. CAMERA and INTERVAL_MS may be left out, but if written they may not be empty.
constexpr std::array kSettings{
    Setting{Key::cameraDir, "CAMERA_DIR", "D:\\Sibra\\Resultats",
            "le dossier où la caméra écrit ses fichiers *.cl", true},
    Setting{Key::lifDir, "LIF_DIR", "D:\\Tarvel\\Lif", "le dossier où écrire les fichiers lif",
            true},
    Setting{Key::backupDir, "BACKUP_DIR", "C:\\TmpSibra\\Sauvegarde",
            "le dossier des fichiers de sauvegarde des courses", true},
    Setting{Key::camera, "CAMERA", "trelmora", "", false},
    Setting{Key::intervalMs, "INTERVAL_MS", "1000", "", false},
    Setting{Key::eventFile, "EVENT_FILE", "", "", false, true},
    Setting{Key::startlistDir, "STARTLIST_DIR", "", "le dossier où écrire Startlist.csv", false,
            true},
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

const Setting& settingOf(Key key) {
    return *std::find_if(kSettings.begin(), kSettings.end(),
                         [key](const Setting& s) { return s.key == key; });
}

// A lead byte gives the length of its sequence, and the bytes after it must look like 10xxxxxx. In
// CP1252 « é » is the single byte E9, which here announces 3 bytes: followed by a plain letter it
// fails, and textOf() then reads the file as CP1252.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Six bits go into each following byte: U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9, in hex.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 as Notepad's "Unicode" saves it; a broken surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            // Each half carries 10 bits: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, in hex.
            // The extra step skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

// The file's text as UTF-8, whatever Notepad saved it in.
std::string textOf(std::string_view bytes) {
    // The mark is removed first, or it would stick to the first name or '#' of the file. It does
    // not settle the encoding: text behind it that is not UTF-8 is still read as CP1252.
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
        return isUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return utf8FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    }
    return isUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Exact match, capitals included: camera_dir is unknown. The pointer is into kSettings, which lets
// the caller compute the row's index.
const Setting* settingNamed(std::string_view name) {
    for (const auto& setting : kSettings) {
        if (setting.name == name) {
            return &setting;
        }
    }
    return nullptr;
}

std::string guillemets(std::string_view text) {
    return "« " + std::string(text) + " »";
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// Takes one setting's value into `settings`; why it cannot, or nothing.
std::optional<std::string> take(const Setting& setting, std::string_view value, std::size_t line,
                                ServiceSettings& settings) {
    // Values reach this function trimmed, unquoted and without control characters. The line of
    // each folder or file is kept beside its path, so that a fault found after reading can still
    // name it.
    WatchOptions& watch = settings.watch;
    switch (setting.key) {
    case Key::cameraDir:
        watch.cameraFolder = pathFromUtf8(value);
        settings.cameraLine = line;
        break;
    case Key::lifDir:
        watch.conversion.resultFolder = pathFromUtf8(value);
        settings.lifLine = line;
        break;
    case Key::backupDir:
        watch.conversion.backupFolder = pathFromUtf8(value);
        settings.backupLine = line;
        break;
    case Key::camera:
        if (lowered(value) == "star") {
            watch.conversion.cameraStyle = CameraStyle::Star;
        } else if (lowered(value) == "trelmora") {
            watch.conversion.cameraStyle = CameraStyle::Trelmora;
        } else {
            return guillemets(value) + " n'est pas un modèle de caméra : star ou trelmora";
        }
        break;
    case Key::intervalMs: {
        int ms = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The whole value must be a number that fits an int: « 1000ms » stops before its end, «
        // 99999999999 » overflows, and 0 or -5 fails the last test.
        if (error != std::errc() || end != value.data() + value.size() || ms <= 0) {
            return guillemets(value) + " n'est pas un nombre entier de millisecondes supérieur à 0";
        }
        watch.intervalMs = ms;
        break;
    }
    case Key::eventFile:
        watch.eventFile = pathFromUtf8(value);
        settings.eventLine = line;
        break;
    case Key::startlistDir:
        watch.startlistFolder = pathFromUtf8(value);
        settings.startlistLine = line;
        break;
    }
    return std::nullopt;
}

} // namespace

// Returns why the name is refused, or nothing if it can be used. The name goes into the service's
// name, a folder's name and, without quotes, the command of serviceCommand(), where a space would
// split it.
std::optional<std::string> instanceNameRefusal(std::string_view name) {
    if (name.empty() || name.size() > 32) {
        return "un nom d'instance a de 1 à 32 caractères";
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) {
            return "un nom d'instance ne contient que des lettres sans accent, des chiffres, "
                   "« - » et « _ », sans espace";
        }
    }
    std::string upper(name);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Windows reserves these names in any mix of capitals: com1 is refused, while com10 passes.
    // upper is a std::string, so find compares text and not pointers.
    static constexpr std::array kDevices{"CON", "PRN", "AUX", "NUL"};
    const bool device =
        std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end() ||
        (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9');
    if (device) {
        return "« " + std::string(name) + " » est un nom de périphérique de Windows";
    }
    return std::nullopt;
}

std::string serviceName(std::string_view instance) {
    return "sibratarvel-" + std::string(instance);
}

std::string serviceCommand(std::string_view verb, std::string_view instance) {
    std::string command = "sibratarvel-cli service " + std::string(verb);
    if (instance != kDefaultInstance) {
        command += " --instance " + std::string(instance);
    }
    return command;
}

// Returns complete settings or the first fault found, never both; fields filled before a fault are
// dropped with the local settings.
std::variant<ServiceSettings, SettingsFault> readServiceSettings(std::string_view bytes) {
    const std::string text = textOf(bytes);
    ServiceSettings settings;
    // The line where each setting was given, by its row in kSettings; 0 means not given, which
    // works because lines count from 1.
    std::array<std::size_t, kSettings.size()> givenOn{};
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const auto line = trimmed(lines[i]);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        // Splits at the first '=', so a value may itself contain one. A '#' after the value is
        // part of it; only one at the start of a line makes a comment.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return SettingsFault{"", number,
                                 guillemets(line) + " n'est pas de la forme NOM=valeur"};
        }
        const auto name = trimmed(line.substr(0, equals));
        const Setting* setting = settingNamed(name);
        if (setting == nullptr) {
            return SettingsFault{std::string(name), number,
                                 "réglage inconnu (réglages : CAMERA_DIR, LIF_DIR, BACKUP_DIR, "
                                 "CAMERA, INTERVAL_MS, EVENT_FILE, STARTLIST_DIR)"};
        }
        const std::string key(setting->name);
        auto value = trimmed(line.substr(equals + 1));
        // One pair of quotes is removed and the spaces inside it kept. A lone quote stays in the
        // value, and "" counts as empty below.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty() && !setting->emptyMeansNone) {
            return SettingsFault{key, number, "valeur vide"};
        }
        // Trimming took tabs off the ends only, so one inside a value is caught here. The cast
        // matters where char is signed: UTF-8 bytes from 0x80 up would be negative and refused.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            return SettingsFault{key, number, "la valeur contient un caractère de contrôle"};
        }
        auto& earlier = givenOn[static_cast<std::size_t>(setting - kSettings.data())];
        if (earlier != 0) {
            return SettingsFault{key, number, "déjà donné ligne " + std::to_string(earlier)};
        }
        earlier = number;
        if (auto why = take(*setting, value, number, settings)) {
            return SettingsFault{key, number, std::move(*why)};
        }
    }
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (kSettings[i].needed && givenOn[i] == 0) {
            return SettingsFault{std::string(kSettings[i].name), 0, "réglage manquant"};
        }
    }
    // An event file is followed into a start-list folder: one without the
    // other names the one still to give.
    const WatchOptions& watch = settings.watch;
    // True when just one of the two is empty. With EVENT_FILE=D:\meeting.evt and an empty
    // STARTLIST_DIR= line, the fault names STARTLIST_DIR and its line.
    if (watch.eventFile.empty() != watch.startlistFolder.empty()) {
        const bool noFile = watch.eventFile.empty();
        return SettingsFault{noFile ? "EVENT_FILE" : "STARTLIST_DIR",
                             noFile ? settings.eventLine : settings.startlistLine,
                             noFile ? "vide alors que STARTLIST_DIR est donné : les deux vont "
                                      "ensemble (tous deux vides : pas de fichier suivi)"
                                    : "vide alors que EVENT_FILE est donné : les deux vont "
                                      "ensemble (tous deux vides : pas de fichier suivi)"};
    }
    return settings;
}

// Asks the disk, so the answer can change between calls with the same settings. Reports the first
// missing folder in the order of the table below; the event file is not checked.
std::optional<SettingsFault> missingFolder(const ServiceSettings& settings) {
    const struct {
        Key key;
        const std::filesystem::path& folder;
        std::size_t line;
    } folders[] = {
        {Key::cameraDir, settings.watch.cameraFolder, settings.cameraLine},
        {Key::lifDir, settings.watch.conversion.resultFolder, settings.lifLine},
        {Key::backupDir, settings.watch.conversion.backupFolder, settings.backupLine},
        {Key::startlistDir, settings.watch.startlistFolder, settings.startlistLine},
    };
    for (const auto& f : folders) {
        // With ec, is_directory returns false on an error instead of throwing, so an unreachable
        // share counts as missing.
        std::error_code ec;
        // No event file followed: no start-list folder to have.
        if ((f.key == Key::startlistDir && f.folder.empty()) ||
            std::filesystem::is_directory(f.folder, ec)) {
            continue;
        }
        const Setting& setting = settingOf(f.key);
        const std::string value = utf8Text(f.folder);
        // Reached only when the folder was not found: an example folder that really exists is
        // accepted. The flag goes out with the fault, so a caller can tell a file not yet filled
        // in from a missing folder.
        const bool example = value == setting.example;
        std::string why =
            example ? guillemets(value) + " est encore l'exemple du modèle : y écrire " +
                          std::string(setting.what)
                    : "dossier " + guillemets(value) + " introuvable ou n'est pas un dossier";
        return SettingsFault{std::string(setting.name), f.line, std::move(why), example};
    }
    return std::nullopt;
}

Message settingsFaultMessage(const std::filesystem::path& file, const SettingsFault& fault) {
    Message message("réglages ");
    message.append(file);
    if (fault.line != 0) {
        message.append(", ligne " + std::to_string(fault.line));
    }
    if (!fault.key.empty()) {
        message.append(", " + fault.key);
    }
    return message.append(" : " + fault.why);
}

// Explanations start with '#', so reading skips them, the sample EVENT_FILE and STARTLIST_DIR
// lines included. The needed folders hold examples, which missingFolder() recognises until they
// are replaced, unless such folders exist; the event file and its folder are both empty, which the
// pair check accepts.
std::string newSettingsText(std::string_view instance) {
    const std::string name(instance);
    std::string text(kUtf8Mark);
    text +=
        "# Réglages du service " + serviceName(instance) +
        " : sibratarvel-cli watch convertit en fichier lif\r\n"
        "# chaque fichier que la caméra SIBRA dépose dans CAMERA_DIR.\r\n"
        "#\r\n"
        "# Donner les trois dossiers, enregistrer, puis dans une invite de commandes\r\n"
        "# en administrateur : " +
        serviceCommand("start", instance) +
        "\r\n"
        "# Après une modification : " +
        serviceCommand("stop", instance) + "\r\n#                          puis " +
        serviceCommand("start", instance) +
        "\r\n"
        "# Un dossier réseau s'écrit \\\\serveur\\partage\\dossier (pas de lecteur réseau) ;\r\n"
        "# le service le voit avec le compte donné à service install --compte.\r\n"
        "# Le journal du service est dans le dossier " +
        name +
        " à côté de ce fichier,\r\n"
        "# un fichier Journal-AAAA-MM-JJ.txt par jour.\r\n";
    // Each setting gets its explanation, then its NAME=example line from the table; a key without
    // a case here would be written unexplained.
    for (const auto& setting : kSettings) {
        switch (setting.key) {
        case Key::cameraDir:
            text += "\r\n# Dossier où la caméra écrit ses fichiers *.cl.\r\n";
            break;
        case Key::lifDir:
            text += "\r\n# Dossier où écrire les fichiers lif pour TARVEL.\r\n";
            break;
        case Key::backupDir:
            text += "\r\n# Dossier des fichiers de sauvegarde des courses (Temp<course>), écrits "
                    "par\r\n# « sibratarvel-cli export » ou par la fenêtre.\r\n";
            break;
        case Key::camera:
            text += "\r\n# Modèle de caméra : star ou trelmora.\r\n";
            break;
        case Key::intervalMs:
            text += "\r\n# Millisecondes du début d'un passage sur le dossier au suivant.\r\n";
            break;
        case Key::eventFile:
            text += "\r\n# Fichier d'événements de TARVEL à suivre (vide : aucun) : chaque fois "
                    "que\r\n# TARVEL l'a réécrit et fermé, il est exporté en Startlist.csv dans "
                    "STARTLIST_DIR,\r\n# comme « sibratarvel-cli export ». Un fichier refusé "
                    "laisse en place la\r\n# dernière liste de départ bonne. Les deux se "
                    "donnent ensemble, par exemple\r\n#   EVENT_FILE=D:\\Tarvel\\Evt\\"
                    "meeting.evt\r\n";
            break;
        case Key::startlistDir:
            text += "\r\n# Dossier où écrire Startlist.csv pour la caméra (vide : aucun), par "
                    "exemple\r\n#   STARTLIST_DIR=D:\\Sibra\\Liste\r\n";
            break;
        }
        text += std::string(setting.name) + "=" + std::string(setting.example) + "\r\n";
    }
    return text;
}

} // namespace sibratarvel::cli
