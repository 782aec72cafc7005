/*
 * Finds a control's words by its name in one constant table, and builds the texts of the version
 * box. Captions and tips go through the same lookup, which answers an unknown name with empty
 * words instead of failing. Nothing here changes at run time, so the calls need no order.
 */
#include "app/window_texts.h"

#include <algorithm>
#include <array>

namespace sibratarvel {

namespace {

// Each row reads name, caption, tip. The search stops at the first match, so a second row under
// the same name would never be found.
constexpr std::array kControls = {
    ControlText{"frmOptions", "Programme de Conversion TARVEL -> SIBRA", ""},
    ControlText{"mnu_Fichier", "&Fichier", ""},
    ControlText{"mnu_Options", "&Options", ""},
    ControlText{"mnu_Version", "&Version", ""},
    ControlText{"mnu_Aide", "&Aide", ""},
    ControlText{"fraSample1", "Répertoire Fichier *.evt", ""},
    ControlText{"Repertoire", "", "Cliquer une fois pour raffraichir"},
    ControlText{"Fichier", "", "Liste des fichiers Startlist Tarvel *.evt"},
    ControlText{"Frame1", "Répertoire Fichier Starlist.csv", ""},
    ControlText{"evtcsv", "&Conv. evt -> csv", ""},
    ControlText{"SuiviEvt", "S&uivre ce fichier d'événements",
                "Startlist.csv mis à jour par lui-même à chaque enregistrement du fichier *.evt "
                "choisi"},
    ControlText{"fraSample2", "Répertoire Fichier *.cl", ""},
    ControlText{"Repertoire2", "", "Cliquer une fois pour raffraichir"},
    ControlText{"Fichier2", "", "Liste des fichiers Résultats Sibra *.cl"},
    ControlText{"Frame2", "Répertoire Fichier *.lif", ""},
    ControlText{"Filelif", "", "Fichier *.lif Retour Tarvel"},
    ControlText{"cllif", "&Conv. cl -> lif", ""},
    ControlText{"fonctionauto", "&Marche", "Enclenche la Fonction Auto pour les *.cl et *.lif"},
    ControlText{"cmdCancel", "&Sortir", "Fermeture du Programme"},
    ControlText{"StarFormat", "StartList pour Caméra Star", ""},
    ControlText{"credit", "SibraTarvel — conversion TARVEL ↔ SIBRA", ""},
    ControlText{"Form2", "Sauvegarde Fichier StarlistTemp", ""},
    ControlText{"TmpValide", "&Validation", ""},
    ControlText{"MSSibra", "MSSibra", ""},
    ControlText{"Label1", "Liste Fichier evt Tarvel", ""},
    ControlText{"Label2", "Liste Fichier Startlist.csv", ""},
    ControlText{"Label3", "Liste Fichier Tmp", ""},
};

} // namespace

// The match is exact, case included: "Fichier" finds its row, "fichier" gets the empty entry. Both
// the table and that entry have static storage, so the reference stays valid after the call.
const ControlText& controlText(std::string_view name) {
    static const ControlText none{};
    const auto found =
        std::find_if(kControls.begin(), kControls.end(),
                     [name](const ControlText& entry) { return entry.name == name; });
    return found != kControls.end() ? *found : none;
}

// Gives a copy with the `&` still in it: "cllif" gives "&Conv. cl -> lif".
std::string caption(std::string_view name) {
    return std::string(controlText(name).caption);
}

std::string tip(std::string_view name) {
    return std::string(controlText(name).tip);
}

// Only the last field follows SIBRATARVEL_VERSION; the second is fixed text.
VersionBox versionBox() {
    return {"Version Soft SibraTarvel", "Version 3.60.00 Juin 2016",
            std::string("SibraTarvel ") + SIBRATARVEL_VERSION};
}

} // namespace sibratarvel
