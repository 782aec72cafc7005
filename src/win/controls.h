#pragma once

// The window's controls and timers under the names the operator's manual and
// the tests know them by: their control identifiers (GetDlgItem).
namespace sibratarvel::win {

enum Control : int {
    tbsOptions = 100,
    fraSample1,
    Unite,
    Repertoire,
    Fichier,
    NomFic,
    Frame1,
    Drivecsv,
    Dircsv,
    Fcsv,
    evtcsv,
    SuiviEvt,
    fraSample2,
    Unite2,
    Repertoire2,
    Fichier2,
    NomFic2,
    Frame2,
    Drivelif,
    Dirlif,
    Filelif,
    Flif,
    Listlif,
    cllif,
    StyleCamera,
    StarFormat,
    Heure,
    EtatAuto,
    fonctionauto,
    cmdCancel,
    NomFic3,
    credit,
    Statut,
    Journal,
    JournalEchecs,
    ApercuEntete,
    Apercu,
    List2,
    // Form2, the options dialog.
    TmpDrive,
    TmpDir,
    TempName,
    TmpValide,
    // MSSibra, the export window.
    Label1,
    Label2,
    Label3,
    List1,
    List3,
    TempLif,
};

// The menu "Fichier".
enum MenuItem : int { mnu_Options = 200, mnu_Version, mnu_Aide };

enum Timer : unsigned {
    Timer1 = 1,
    passSlices,   // the next slice of a pass, once the window's events are handled
    pendingCount, // counts the camera files waiting while the mode is stopped
    suiviEvt,     // looks at the followed event file
};

} // namespace sibratarvel::win
