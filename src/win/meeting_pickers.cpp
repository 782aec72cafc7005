/*
 * Finds the picker that owns a control, lets it act, and turns that act into one call on the
 * window session, whose changes go back to the caller. Commands and Enter both pass through
 * picked(), which reads the picker only after it has updated itself. The backup picker belongs to
 * another object and is reached by pointer, so setBackup() must run before its chain is looked up.
 */
#include "meeting_pickers.h"

#include "controls.h"

namespace sibratarvel::win {

namespace {

PickerView picker(const Platform& platform, Chain chain, PickerView::Ids ids) {
    const auto kind = chainPicker(chain);
    return PickerView(platform.drives, kind.pattern, startFolder(platform), ids, kind.shows);
}

// The inverse of the lookup in operator[]: page 2 gives the chain of value 3, and that chain leads
// back to pages_[2].
Chain chainOf(std::size_t page) {
    return static_cast<Chain>(page + 1);
}

} // namespace

// The order of the pages must follow the values of Chain, since operator[] and chainOf() convert
// by arithmetic alone. The platform is kept by reference for backupPicker(), so it must outlive
// this object.
MeetingPickers::MeetingPickers(const Platform& platform)
    : platform_(platform),
      pages_{{
          picker(platform, Chain::events, {Unite, Repertoire, NomFic, Fichier}),
          picker(platform, Chain::startlist, {Drivecsv, Dircsv, Fcsv, std::nullopt}),
          picker(platform, Chain::camera, {Unite2, Repertoire2, NomFic2, Fichier2}),
          picker(platform, Chain::lif, {Drivelif, Dirlif, Flif, Filelif}),
      }} {}

PickerView MeetingPickers::backupPicker() const {
    return picker(platform_, Chain::backup, {TmpDrive, TmpDir, TempName, std::nullopt});
}

void MeetingPickers::attach(HWND window) {
    for (auto& page : pages_) {
        page.attach(window);
    }
}

PickerView& MeetingPickers::operator[](Chain chain) {
    if (chain == Chain::backup) {
        return *backup_;
    }
    return pages_[static_cast<std::size_t>(chain) - 1];
}

// An empty optional means that no page owns the control; an owned control whose notification leads
// to nothing still gives a value, an empty Changes.
std::optional<Changes> MeetingPickers::command(int id, int code, WindowSession& session) {
    for (std::size_t n = 0; n < pages_.size(); ++n) {
        if (pages_[n].owns(id)) {
            return picked(chainOf(n), pages_[n].command(id, code), session);
        }
    }
    return std::nullopt;
}

std::optional<Changes> MeetingPickers::enter(int focus, WindowSession& session) {
    for (std::size_t n = 0; n < pages_.size(); ++n) {
        if (focus == pages_[n].ids().folder) {
            return picked(chainOf(n), pages_[n].openChosenFolder(), session);
        }
    }
    return std::nullopt;
}

Changes MeetingPickers::moved(Chain chain, WindowSession& session) {
    const PickerView& picker = (*this)[chain];
    return session.folderShown(chain, picker.model().folder(), picker.labelText());
}

Changes MeetingPickers::picked(Chain chain, const PickerView::Act& act, WindowSession& session) {
    switch (act.kind) {
    case PickerView::Act::none:
        return {};
    case PickerView::Act::notReady:
        return session.driveNotReady(act.place);
    case PickerView::Act::unopened:
        return session.folderUnopened(act.place);
    case PickerView::Act::moved:
        return moved(chain, session);
    case PickerView::Act::fileChosen:
        // Only a click on a file goes on below, where the chain decides what the meeting keeps.
        break;
    }
    const PickerView& picker = (*this)[chain];
    if (chain == Chain::events) {
        session.meeting().eventFile = picker.file();
        // A click on an event file ends the automatic mode.
        return session.eventFileChosen();
    }
    if (chain == Chain::camera) {
        session.meeting().cameraFile = picker.file();
        return session.cameraFileChosen(picker.fileName());
    }
    // Here the picker's own label is the only thing the click changed.
    return {};
}

Changes MeetingPickers::showWanted(WindowSession& session) {
    Changes changes;
    for (const Chain chain : kChains) {
        PickerView& picker = (*this)[chain];
        const auto wanted = session.wantedFolder(chain);
        // A folder back is shown by its picker, which then awaits it no more.
        if (wanted && wanted->there && !picker.restore(wanted->folder)) {
            changes |= moved(chain, session);
            continue;
        }
        // Reached with a label while the wanted folder is away or could not be opened, and with
        // none when nothing is wanted, which puts the picker's own label back.
        picker.showWanted(wanted ? std::optional(wanted->label) : std::nullopt);
    }
    return changes;
}

LRESULT MeetingPickers::colours(HDC dc, int id, const Brushes& brushes) const {
    for (const auto& page : pages_) {
        if (const LRESULT wanted = page.colours(dc, id, brushes)) {
            return wanted;
        }
    }
    return 0;
}

} // namespace sibratarvel::win
