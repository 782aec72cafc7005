/*
 * Turns one written result into a header, a state text and table rows by reading its LIF file back
 * from disk each time it is opened. open() does the reading; offer() and backToLatest() reach it
 * with the newest result, and showNothing() puts a plain message in place of the race. following_
 * decides whether offer() may change the view, while latest_ is updated even when it may not.
 */
#include "app/race_preview.h"

#include "app/screen_text.h"
#include "results/lif_file_reader.h"

#include <algorithm>

namespace sibratarvel {

const std::array<std::string, RacePreview::kColumns> RacePreview::kColumnTitles = {
    "Place", "Dossard", "Couloir", "Nom", "Prénom", "Club", "Temps", "Remarque"};

RacePreview::RacePreview(const DriveMap& drives) : drives_(drives) {
    showNothing("Aperçu : aucun fichier LIF écrit pour l'instant. Double-clic ou Entrée sur une "
                "ligne du journal pour voir sa course.");
}

void RacePreview::open(const WrittenResult& result, bool latest) {
    following_ = latest;
    if (latest) {
        latest_ = result;
    }
    // Cleared before the read, so a file that cannot be read leaves no rows of the race shown
    // before.
    rows_.clear();
    const auto host = drives_.toHost(result.lifFile);
    std::string reason;
    // A path on no drive and an unreadable file both end as nullopt; reason is used only for the
    // second.
    const auto file = host ? readLifFile(*host, reason) : std::nullopt;
    if (!file) {
        header_ = quotedText(result.lifFile);
        state_ = "✖ Ce fichier LIF ne peut plus être lu (" +
                 (host ? reason : std::string("il n'est sur aucun lecteur disponible")) +
                 ") : supprimé, déplacé ou illisible depuis qu'il a été écrit ; TARVEL ne le "
                 "trouvera pas.";
        tone_ = Tone::gone;
        return;
    }
    const auto& h = file->header;
    header_ = screenText(h.title) + "\nÉpreuve " + screenText(h.event) + " · tour " +
              screenText(h.round) + " · série " + screenText(h.heat) + " · vent " +
              screenText(h.wind) + " · départ " + screenText(h.startTime) + '\n' +
              quotedText(result.lifFile);
    std::vector<std::string> said;
    // Without a stored hash there is nothing to compare with, so changed stays false.
    const bool changed = result.contentHash && *result.contentHash != file->contentHash;
    if (!result.contentHash) {
        said.emplace_back("Ligne d'un lancement précédent : le fichier est montré tel qu'il est, "
                          "sans pouvoir dire s'il a changé depuis.");
    } else if (changed) {
        said.emplace_back("✖ Ce fichier a changé depuis que cette ligne l'a écrit : voici ce qu'il "
                          "contient maintenant, que TARVEL lira.");
    }
    for (const auto& warning : result.warnings) {
        said.push_back("⚠ " + warning);
    }
    if (!latest && latest_) {
        said.emplace_back("Course plus ancienne que la dernière écrite, qui n'est plus suivie : "
                          "F5 pour revenir à la dernière.");
    }
    state_.clear();
    for (const auto& line : said) {
        state_ += (state_.empty() ? "" : "\n") + line;
    }
    // A changed file outranks its warnings: the text holds both, but the tone is gone.
    tone_ = changed ? Tone::gone : said.empty() ? Tone::plain : Tone::warning;
    for (const auto& line : file->rows) {
        Row row;
        // Bib and lane must both match, compared as the file gives them, before screenText()
        // converts them for display.
        row.unmatched = std::find(result.unmatched.begin(), result.unmatched.end(),
                                  std::pair{line.bib, line.lane}) != result.unmatched.end();
        row.cells = {screenText(line.place),
                     screenText(line.bib),
                     screenText(line.lane),
                     screenText(line.surname),
                     screenText(line.firstName),
                     screenText(line.club),
                     screenText(line.time),
                     row.unmatched ? "⚠ dossard absent de la sauvegarde : noms de la caméra"
                                   : std::string()};
        rows_.push_back(std::move(row));
    }
}

void RacePreview::offer(const WrittenResult& result) {
    latest_ = result;
    if (following_) {
        open(result, true);
    }
}

bool RacePreview::backToLatest() {
    if (!latest_) {
        return false;
    }
    // A copy, because open() assigns its argument to latest_, and a reference into latest_ would
    // make that an assignment to itself.
    const WrittenResult latest = *latest_;
    open(latest, true);
    return true;
}

// following_ and latest_ stay as they are, so while following the next offer() replaces this
// message.
void RacePreview::showNothing(std::string why) {
    header_ = std::move(why);
    state_.clear();
    tone_ = Tone::plain;
    rows_.clear();
}

bool RacePreview::anyUnmatched() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.unmatched; });
}

} // namespace sibratarvel
