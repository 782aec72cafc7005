#include "service_settings.h"

#include "text/cp1252.h"
#include "text/lines.h"

#include <algorithm>
#include <array>
#include <map>

namespace sibratarvel::cli {

namespace {

struct Setting {
    std::string_view name;
    std::string_view option; // "" for the camera folder, given last
    bool needed;
};

constexpr std::array kSettings{
    Setting{"CAMERA_DIR", "", true},
    Setting{"LIF_DIR", "--lif-dir", true},
    Setting{"BACKUP_DIR", "--backup-dir", true},
    Setting{"CAMERA", "--camera", false},
    Setting{"INTERVAL_MS", "--interval-ms", false},
};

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

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

const Setting* settingNamed(std::string_view name) {
    for (const auto& setting : kSettings) {
        if (setting.name == name) {
            return &setting;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> instanceNameRefusal(std::string_view name) {
    if (name.empty() || name.size() > 32) {
        return "un nom d'instance a de 1 à 32 caractères";
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) {
            return "un nom d'instance ne contient que des lettres sans accent, des chiffres, "
                   "« - » et « _ »";
        }
    }
    std::string upper(name);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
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

std::variant<std::vector<std::string>, std::string> watchArguments(std::string_view fileText) {
    std::string text = isUtf8(fileText) ? std::string(fileText) : cp1252ToUtf8(fileText);
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    std::map<std::string_view, std::string> values;
    std::map<std::string_view, std::size_t> givenOn;
    const auto lines = splitLines(body);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = trimmed(lines[i]);
        const std::string where = "ligne " + std::to_string(i + 1) + " : ";
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto equals = line.find('=');
        const Setting* setting = equals == std::string_view::npos
                                     ? nullptr
                                     : settingNamed(trimmed(line.substr(0, equals)));
        if (equals == std::string_view::npos) {
            return where + "« " + std::string(line) + " » n'est pas de la forme NOM=valeur";
        }
        if (setting == nullptr) {
            return where + "réglage inconnu « " + std::string(trimmed(line.substr(0, equals))) +
                   " »";
        }
        auto value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty()) {
            return where + std::string(setting->name) + " est vide";
        }
        if (const auto earlier = givenOn.find(setting->name); earlier != givenOn.end()) {
            return where + std::string(setting->name) + " est déjà donné ligne " +
                   std::to_string(earlier->second);
        }
        givenOn[setting->name] = i + 1;
        values[setting->name] = std::string(value);
    }
    std::vector<std::string> arguments{"watch"};
    for (const auto& setting : kSettings) {
        const auto value = values.find(setting.name);
        if (value == values.end()) {
            if (setting.needed) {
                return std::string(setting.name) + " manque";
            }
        } else if (!setting.option.empty()) {
            // Joined to its option, a value that begins with "-" stays a value.
            arguments.push_back(std::string(setting.option) + "=" + value->second);
        }
    }
    // After "--", the camera folder is a folder whatever it begins with.
    arguments.push_back("--");
    arguments.push_back(values.at("CAMERA_DIR"));
    return arguments;
}

std::string newSettingsText(std::string_view instance) {
    const std::string name(instance);
    return "# Réglages du service " + serviceName(instance) +
           " : sibratarvel-cli watch convertit en fichier lif\r\n"
           "# chaque fichier que la caméra SIBRA dépose dans CAMERA_DIR.\r\n"
           "#\r\n"
           "# Après une modification : sibratarvel-cli service stop --instance " +
           name + "\r\n#                          puis sibratarvel-cli service start --instance " +
           name +
           "\r\n"
           "# Le journal du service est dans le dossier " +
           name +
           " à côté de ce fichier,\r\n"
           "# un fichier Journal-AAAA-MM-JJ.txt par jour.\r\n"
           "\r\n"
           "# Dossier où la caméra écrit ses fichiers *.cl.\r\n"
           "CAMERA_DIR=D:\\Sibra\\Resultats\r\n"
           "\r\n"
           "# Dossier où écrire les fichiers lif pour TARVEL.\r\n"
           "LIF_DIR=D:\\Tarvel\\Lif\r\n"
           "\r\n"
           "# Dossier des fichiers de sauvegarde des courses (Temp<course>), écrits par\r\n"
           "# « sibratarvel-cli export » ou par la fenêtre.\r\n"
           "BACKUP_DIR=C:\\TmpSibra\\Sauvegarde\r\n"
           "\r\n"
           "# Modèle de caméra : star ou trelmora.\r\n"
           "CAMERA=trelmora\r\n"
           "\r\n"
           "# Millisecondes du début d'un passage sur le dossier au suivant.\r\n"
           "INTERVAL_MS=1000\r\n";
}

} // namespace sibratarvel::cli
