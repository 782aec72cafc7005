/*
 * Installs, controls and runs the folder watch as a Windows service, one service per named
 * instance. The operator's commands talk to the service manager through short-lived handles and
 * check the settings file before a start. The run command is the other side: it enters the
 * dispatcher, which calls serviceMain on its own thread, where serve repeats the watch until a
 * stop is requested or the watch's result ends it. The control handler and that thread share one
 * global state, whose event must exist before the dispatcher starts.
 */
#include "service_command_windows.h"

#include "files/atomic_file.h"
#include "files/long_path_windows.h"
#include "files/system_error_windows.h"
#include "files/text_file.h"
#include "messages.h"
#include "paths/path_text.h"
#include "service_control.h"
#include "service_journal.h"
#include "service_settings.h"
#include "settings/platform.h"
#include "stop_requests_windows.h"
#include "system_wording.h"
#include "watch_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they need.
#include <ntsecapi.h>
#include <shlobj.h>

namespace sibratarvel::cli {

namespace {

// Used twice: as the hint given to the service manager in pending states, and as the longest time
// the commands wait for a state to pass.
constexpr DWORD kWaitHintMs = 30'000;

// What a `service` command is given.
struct ServiceRequest {
    std::string instance{kDefaultInstance};
    std::string account; // empty for the local system account
};

// On Windows a path's native string is wide UTF-16, so the path conversion also serves for names
// that are not paths.
std::wstring wide(std::string_view utf8) {
    return pathFromUtf8(utf8).native();
}

// %ProgramData%\SibraTarvel: the settings and journals of every instance.
std::filesystem::path dataFolder() {
    wchar_t* folder = nullptr;
    std::filesystem::path path;
    if (SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &folder) == S_OK) {
        path = std::filesystem::path(folder) / L"SibraTarvel";
    }
    // The buffer belongs to the caller whether or not the call succeeded, and freeing a null
    // pointer does nothing.
    CoTaskMemFree(folder);
    return path;
}

// The instance name becomes a file name here, which is why addServiceCommand checks it before any
// action runs.
std::filesystem::path settingsFile(const std::string& instance) {
    return dataFolder() / pathFromUtf8(instance + ".conf");
}

// The default argument is evaluated at each call, so it reads the error of the latest Windows
// call. Where other work comes between the failure and the message, save the code first and pass
// it, as install does.
Message systemFailure(const std::string& what, DWORD code = GetLastError()) {
    return Message(what + " : " + windowsErrorText(code));
}

// Owns a service manager or service handle and closes it once. Copying is deleted because two
// owners would close the same handle; openService can still return one by value, since the result
// is built directly in the caller's variable.
struct ServiceHandle {
    explicit ServiceHandle(SC_HANDLE h) : handle(h) {}
    ~ServiceHandle() {
        if (handle != nullptr) {
            CloseServiceHandle(handle);
        }
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE handle;
};

// Waits while the service is in `passing` state, up to the wait hint; its state then.
DWORD waitWhile(SC_HANDLE service, DWORD passing) {
    SERVICE_STATUS status{};
    // Polls every 250 ms, so at most 120 sleeps fit in the 30,000 ms limit. If the first query
    // fails the state stays 0, which is no service state, and callers comparing with
    // SERVICE_RUNNING or SERVICE_STOPPED see a failure.
    for (DWORD waited = 0; QueryServiceStatus(service, &status); waited += 250) {
        if (status.dwCurrentState != passing || waited >= kWaitHintMs) {
            break;
        }
        Sleep(250);
    }
    return status.dwCurrentState;
}

// The instance's settings, or nothing once what is wrong in them is said.
std::optional<ServiceSettings> readSettings(const std::filesystem::path& file) {
    const auto bytes = readWholeFile(file);
    if (!bytes) {
        fail(Message("réglages ").append(file).append(" illisibles : " + bytes.reason()));
        return std::nullopt;
    }
    auto read = readServiceSettings(*bytes);
    if (const auto* fault = std::get_if<SettingsFault>(&read)) {
        fail(settingsFaultMessage(file, *fault));
        return std::nullopt;
    }
    return std::get<ServiceSettings>(std::move(read));
}

// A drive letter mapped to a share ("N:") belongs to the session that mapped
// it: a service never sees it, whatever its account. The setting naming one.
std::optional<SettingsFault> mappedDrive(const ServiceSettings& settings) {
    // The folders are held by reference, so this table must not outlive the settings. Each line
    // number goes into the fault, to point the operator at the setting.
    const struct {
        const char* key;
        const std::filesystem::path& folder;
        std::size_t line;
    } folders[] = {
        {"CAMERA_DIR", settings.watch.cameraFolder, settings.cameraLine},
        {"LIF_DIR", settings.watch.conversion.resultFolder, settings.lifLine},
        {"BACKUP_DIR", settings.watch.conversion.backupFolder, settings.backupLine},
        {"EVENT_FILE", settings.watch.eventFile, settings.eventLine},
        {"STARTLIST_DIR", settings.watch.startlistFolder, settings.startlistLine},
    };
    for (const auto& f : folders) {
        const std::wstring& text = f.folder.native();
        if (text.size() < 2 || text[1] != L':') {
            continue;
        }
        const std::wstring root = text.substr(0, 2) + L"\\";
        // The answer holds for the session asking. It is useful because install and start run in
        // the operator's session, where the mapping is visible; serve does not repeat the check.
        if (GetDriveTypeW(root.c_str()) == DRIVE_REMOTE) {
            return SettingsFault{f.key, f.line,
                                 "« " + utf8FromWide(text.substr(0, 2)) +
                                     " » est un lecteur réseau de cette session, que le service "
                                     "ne voit pas : écrire le dossier \\\\serveur\\partage\\…"};
        }
    }
    return std::nullopt;
}

// Settings a service can start with: readable, right, and naming folders
// that exist (not the new file's examples) and that a service can see. Said
// when they are not.
bool settingsReady(const std::filesystem::path& file) {
    // From here the checks go from the file to its contents to its folders, each relying on the
    // one before, and stop at the first fault. Unlike install, this accepts no example folder,
    // since the service is about to be started.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        fail(Message("réglages ").append(file).append(" introuvables : service install les écrit"));
        return false;
    }
    const auto settings = readSettings(file);
    if (!settings) {
        return false;
    }
    if (const auto fault = missingFolder(*settings)) {
        fail(settingsFaultMessage(file, *fault));
        return false;
    }
    if (const auto fault = mappedDrive(*settings)) {
        fail(settingsFaultMessage(file, *fault));
        return false;
    }
    return true;
}

// The account as the service manager wants it: ".\nom" for a local account given alone.
std::wstring accountName(const std::string& account) {
    // For example, marie becomes .\marie, while DOMAINE\marie and marie@domaine are passed on
    // unchanged.
    return account.find_first_of("\\@") == std::string::npos ? L".\\" + wide(account)
                                                             : wide(account);
}

// The account's password, asked once, not shown as it is typed, and kept
// nowhere but in the service manager.
std::wstring askPassword(const std::string& account) {
    std::cerr << "sibratarvel-cli: mot de passe de " << account
              << " (il ne s'affiche pas) : " << std::flush;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails on a pipe or a file, which tells typed input from a script's.
    const bool console = GetConsoleMode(input, &mode) != 0;
    std::wstring password;
    if (console) {
        // Echo is turned off for the reading only. Line input stays on so that the operator can
        // correct the line before Enter, and the saved mode is put back afterwards, or the console
        // would stay without echo.
        SetConsoleMode(input, (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT |
                                  ENABLE_PROCESSED_INPUT);
        wchar_t c = 0;
        DWORD read = 0;
        while (ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1 && c != L'\n') {
            password += c;
        }
        SetConsoleMode(input, mode);
    } else {
        // From a script: one line of UTF-8 on standard input.
        std::string line;
        char c = 0;
        DWORD read = 0;
        // Reading one byte at a time takes nothing beyond the line end, so the rest of the input
        // is left for whoever reads it next. End of input also ends the password.
        while (ReadFile(input, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
            line += c;
        }
        password = wide(line);
        // Wipes the narrow copy; the wide one is returned, and install wipes it after use.
        SecureZeroMemory(line.data(), line.size());
    }
    std::cerr << '\n';
    // Enter in a console and a CRLF line in a script both leave a carriage return before the
    // newline, which would otherwise become part of the password.
    if (!password.empty() && password.back() == L'\r') {
        password.pop_back();
    }
    return password;
}

// A service runs under an account only with its right to log on as a
// service, which the Services console grants and CreateService does not.
std::optional<std::string> grantServiceLogon(const std::wstring& account) {
    std::array<BYTE, SECURITY_MAX_SID_SIZE> sid{};
    DWORD sidSize = sid.size();
    std::array<wchar_t, 256> domain{};
    DWORD domainSize = domain.size();
    SID_NAME_USE use = SidTypeUnknown;
    const std::wstring name = account.starts_with(L".\\") ? account.substr(2) : account;
    // A returned text is the reason for failure; an empty optional means the right was granted.
    if (!LookupAccountNameW(nullptr, name.c_str(), sid.data(), &sidSize, domain.data(), &domainSize,
                            &use)) {
        return windowsErrorText(GetLastError());
    }
    LSA_OBJECT_ATTRIBUTES attributes{};
    LSA_HANDLE policy = nullptr;
    NTSTATUS status =
        LsaOpenPolicy(nullptr, &attributes, POLICY_LOOKUP_NAMES | POLICY_CREATE_ACCOUNT, &policy);
    if (status == 0) {
        std::wstring right = L"SeServiceLogonRight";
        // These lengths count bytes, not characters, and leave out the terminator: the 19 letters
        // of the right's name make 38 bytes with Windows' two-byte wchar_t.
        LSA_UNICODE_STRING rights{static_cast<USHORT>(right.size() * sizeof(wchar_t)),
                                  static_cast<USHORT>(right.size() * sizeof(wchar_t)),
                                  right.data()};
        // This adds to the rights the account already has and does not replace them.
        status = LsaAddAccountRights(policy, sid.data(), &rights, 1);
        LsaClose(policy);
    }
    if (status != 0) {
        // LSA functions return an NTSTATUS instead of setting the last error, so it is converted
        // to a Win32 code before its text is looked up.
        return windowsErrorText(LsaNtStatusToWinError(status));
    }
    return std::nullopt;
}

// Returns 1 when Windows or the disk refuses and 2 when existing settings are wrong. Installing
// does not start the service.
int install(const ServiceRequest& request) {
    const std::string& instance = request.instance;
    // Opened before anything is written, so that a run without administrator rights leaves no
    // settings file behind.
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    if (manager.handle == nullptr) {
        fail(systemFailure("gestionnaire de services inaccessible (lancer en administrateur)"));
        return 1;
    }
    const auto settings = settingsFile(instance);
    std::error_code ec;
    // Settings still holding the new file's examples: the service waits for
    // its folders and for `service start` before it starts with Windows.
    bool ready = false;
    // Existing settings are read but not rewritten, so installing again after a remove keeps the
    // operator's folders.
    if (!std::filesystem::exists(settings, ec)) {
        std::filesystem::create_directories(settings.parent_path(), ec);
        const auto written = replaceFile(settings, newSettingsText(instance), Durability::onDisk);
        if (!written) {
            fail(Message("réglages ").append(settings).append(" non écrits : " + written.reason()));
            return 1;
        }
    } else {
        const auto read = readSettings(settings);
        if (!read) {
            return 2;
        }
        const auto fault = missingFolder(*read);
        // A missing folder is refused unless it is one of the new file's examples; in that case,
        // or when no folder is missing, mapped drives are checked instead. An example thus passes
        // with ready left false, and the service is created for manual start.
        const auto refused = fault && !fault->example ? fault : mappedDrive(*read);
        if (refused) {
            fail(settingsFaultMessage(settings, *refused));
            return 2;
        }
        ready = !fault;
    }
    std::wstring program(32'768, L'\0');
    // The buffer has room for the longest extended path. The call returns the length without the
    // terminator, and resizing to it drops the unused tail.
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    // The quotes keep a program path with spaces in one piece. The instance is part of the command
    // line because run finds its settings and journal by that name.
    const std::wstring commandLine =
        L"\"" + program + L"\" service run --instance " + wide(instance);
    const std::wstring name = wide(serviceName(instance));
    const std::wstring display = L"SibraTarvel : conversion automatique (" + wide(instance) + L")";
    const std::wstring account = request.account.empty() ? L"" : accountName(request.account);
    std::wstring password = account.empty() ? L"" : askPassword(request.account);
    // A null account selects the local system account, which takes no password. Automatic start is
    // chosen only for settings that are ready; otherwise start switches it on later.
    const ServiceHandle service(CreateServiceW(
        manager.handle, name.c_str(), display.c_str(), SERVICE_ALL_ACCESS,
        SERVICE_WIN32_OWN_PROCESS, ready ? SERVICE_AUTO_START : SERVICE_DEMAND_START,
        SERVICE_ERROR_NORMAL, commandLine.c_str(), nullptr, nullptr, nullptr,
        account.empty() ? nullptr : account.c_str(), account.empty() ? nullptr : password.c_str()));
    // Saved at once, as later calls could replace the error before it is reported.
    const DWORD created = GetLastError();
    // The password has been handed to the service manager by now, so it is wiped on both the
    // success and failure paths. The size is in bytes.
    SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " non installé", created));
        return 1;
    }
    // Done once the service exists. A failure is only a warning, because the right can still be
    // granted by hand without installing again.
    if (!account.empty()) {
        if (const auto why = grantServiceLogon(account)) {
            warn(Message("le droit d'ouvrir une session en tant que service n'est pas donné à " +
                         request.account + " : " + *why +
                         " ; le donner dans les stratégies de sécurité locales"));
        }
    }
    std::wstring description = wide("Convertit en fichier lif chaque fichier de la caméra SIBRA, "
                                    "avec les réglages de ") +
                               settings.native();
    SERVICE_DESCRIPTIONW about{description.data()};
    ChangeServiceConfig2W(service.handle, SERVICE_CONFIG_DESCRIPTION, &about);
    // The array takes its length from kRestartDelays, so changing that list needs no change here.
    // Its order matters: the service manager applies the actions to successive failures in turn.
    std::array<SC_ACTION, kRestartDelays.size()> actions{};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions[i] = {SC_ACTION_RESTART,
                      static_cast<DWORD>(std::chrono::milliseconds(kRestartDelays[i]).count())};
    }
    SERVICE_FAILURE_ACTIONSW onFailure{};
    // The reset period is in seconds, whereas the delays above are in milliseconds.
    onFailure.dwResetPeriod = static_cast<DWORD>(std::chrono::seconds(kRestartCountReset).count());
    onFailure.cActions = static_cast<DWORD>(actions.size());
    onFailure.lpsaActions = actions.data();
    // The service is already installed, so a failure here is reported without changing the exit
    // status.
    if (!ChangeServiceConfig2W(service.handle, SERVICE_CONFIG_FAILURE_ACTIONS, &onFailure)) {
        fail(systemFailure("redémarrage après une panne non réglé"));
    }
    const std::string startIt = serviceCommand("start", instance);
    const std::string under = account.empty() ? "" : " sous le compte " + request.account;
    const std::string before = ready ? ", démarre avec Windows, avec les réglages de "
                                     : " ; il ne démarre pas encore : donner ses dossiers dans ";
    const std::string after = ready ? " ; " + startIt + " le démarre maintenant"
                                    : ", puis " + startIt + " (il démarre ensuite avec Windows)";
    inform(Message("service " + serviceName(instance) + " installé" + under + before)
               .append(settings)
               .append(after));
    return 0;
}

// Callers request just the access they use, and must test for a null handle. The manager's handle
// closes on return, which does not affect the service handle opened through it.
ServiceHandle openService(const std::string& instance, DWORD access) {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.handle == nullptr) {
        return ServiceHandle(nullptr);
    }
    return ServiceHandle(OpenServiceW(manager.handle, wide(serviceName(instance)).c_str(), access));
}

// The handle needs both stop and query-status access. A service that was not running counts as
// stopped, so remove and restartRunning need no separate case; one still stopping after the wait
// counts as a failure.
bool stopService(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!ControlService(service, SERVICE_CONTROL_STOP, &status) &&
        GetLastError() != ERROR_SERVICE_NOT_ACTIVE) {
        return false;
    }
    return waitWhile(service, SERVICE_STOP_PENDING) == SERVICE_STOPPED;
}

int remove(const ServiceRequest& request) {
    const std::string& instance = request.instance;
    const ServiceHandle service =
        openService(instance, DELETE | SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " introuvable"));
        return 1;
    }
    // The result is ignored on purpose: DeleteService marks even a running service for deletion,
    // and Windows removes it once it has stopped and its handles are closed.
    stopService(service.handle);
    if (!DeleteService(service.handle)) {
        fail(systemFailure("service " + serviceName(instance) + " non supprimé"));
        return 1;
    }
    inform(Message("service " + serviceName(instance) +
                   " supprimé ; réglages et journaux gardés dans ")
               .append(dataFolder()));
    return 0;
}

int start(const ServiceRequest& request) {
    const std::string& instance = request.instance;
    // Checked before the service is opened, so wrong settings leave its start type as it was and
    // give status 2.
    if (!settingsReady(settingsFile(instance))) {
        return 2;
    }
    const ServiceHandle service =
        openService(instance, SERVICE_START | SERVICE_QUERY_STATUS | SERVICE_CHANGE_CONFIG);
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " introuvable"));
        return 1;
    }
    // Its settings are right: from now on it starts with Windows.
    if (!ChangeServiceConfigW(service.handle, SERVICE_NO_CHANGE, SERVICE_AUTO_START,
                              SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr)) {
        fail(systemFailure("service " + serviceName(instance) +
                           " : démarrage avec Windows non réglé"));
    }
    if (!StartServiceW(service.handle, 0, nullptr)) {
        // Windows may have started it already: it starts with Windows.
        if (GetLastError() == ERROR_SERVICE_ALREADY_RUNNING) {
            inform(Message("service " + serviceName(instance) + " déjà démarré"));
            return 0;
        }
        fail(systemFailure("service " + serviceName(instance) + " non démarré"));
        return 1;
    }
    // StartServiceW returns before the service is up. If serve rejects the settings, it ends
    // without reporting SERVICE_RUNNING, and that early stop is caught here; the reason is in the
    // instance's journal.
    if (waitWhile(service.handle, SERVICE_START_PENDING) != SERVICE_RUNNING) {
        fail(Message("service " + serviceName(instance) +
                     " arrêté aussitôt : voir son journal dans ")
                 .append(dataFolder() / pathFromUtf8(instance)));
        return 1;
    }
    inform(Message("service " + serviceName(instance) + " démarré, et démarre avec Windows"));
    return 0;
}

int stop(const ServiceRequest& request) {
    const std::string& instance = request.instance;
    const ServiceHandle service = openService(instance, SERVICE_STOP | SERVICE_QUERY_STATUS);
    // A service that exists but is already stopped counts as success, through stopService.
    if (service.handle == nullptr || !stopService(service.handle)) {
        fail(systemFailure("service " + serviceName(instance) + " non arrêté"));
        return 1;
    }
    inform(Message("service " + serviceName(instance) + " arrêté"));
    return 0;
}

// The setup program has put a new sibratarvel-cli.exe where the running
// services started from: each is stopped and started again, to run it.
int restartRunning(const ServiceRequest&) {
    const ServiceHandle manager(
        OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE));
    if (manager.handle == nullptr) {
        fail(systemFailure("gestionnaire de services inaccessible (lancer en administrateur)"));
        return 1;
    }
    std::vector<BYTE> buffer;
    DWORD needed = 0;
    DWORD count = 0;
    // The first call has an empty buffer and fails with ERROR_MORE_DATA, giving the bytes still
    // needed. The buffer grows by that much and the listing restarts from the beginning, as resume
    // is reset each round; more rounds follow if services appear in between.
    for (;;) {
        DWORD resume = 0;
        if (EnumServicesStatusExW(manager.handle, SC_ENUM_PROCESS_INFO, SERVICE_WIN32,
                                  SERVICE_ACTIVE, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  &needed, &count, &resume, nullptr)) {
            break;
        }
        if (GetLastError() != ERROR_MORE_DATA) {
            fail(systemFailure("services en marche illisibles"));
            return 1;
        }
        buffer.resize(buffer.size() + needed);
    }
    // The buffer starts with an array of entries, and their name pointers lead into the same
    // buffer, so it must stay unchanged while the names are copied out.
    const auto* services = reinterpret_cast<const ENUM_SERVICE_STATUS_PROCESSW*>(buffer.data());
    std::vector<std::string> ours;
    // The service name of an empty instance serves as the prefix by which this program's services
    // are recognised.
    const std::string prefix = serviceName("");
    for (DWORD i = 0; i < count; ++i) {
        const std::string name = utf8FromWide(services[i].lpServiceName);
        if (name.starts_with(prefix)) {
            ours.push_back(name);
        }
    }
    // One service's failure sets the status to 1 but does not keep the others from being
    // restarted.
    int status = 0;
    for (const auto& name : ours) {
        const ServiceHandle service(
            OpenServiceW(manager.handle, wide(name).c_str(),
                         SERVICE_STOP | SERVICE_START | SERVICE_QUERY_STATUS));
        // The order matters: a new process, and so the new program, needs the old one fully
        // stopped first. Each step runs only if the one before succeeded.
        if (service.handle == nullptr || !stopService(service.handle) ||
            !StartServiceW(service.handle, 0, nullptr) ||
            waitWhile(service.handle, SERVICE_START_PENDING) != SERVICE_RUNNING) {
            fail(systemFailure("service " + name + " non redémarré"));
            status = 1;
            continue;
        }
        inform(Message("service " + name + " redémarré avec le nouveau programme"));
    }
    return status;
}

// The running service: what the service manager's thread and the handler share.
struct Running {
    // Set by run before the dispatcher starts, since serviceMain takes its instance from here and
    // not from its arguments.
    std::string instance;
    SERVICE_STATUS_HANDLE handle = nullptr;
    // Signalled by onControl, and watched by serve both after a watch and during its retry delay.
    HANDLE stopEvent = nullptr;
    // Carries the result of serviceMain, which returns nothing, back to run.
    int status = 0;
} running;

void report(DWORD state, DWORD serviceError = 0) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    // Stop and shutdown are accepted only while running, so the service manager does not send them
    // during start or once stopping has begun.
    status.dwControlsAccepted =
        state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    // The service's own code is read only when the Win32 code says so. Reporting SERVICE_STOPPED
    // with 2, for instance, gives ERROR_SERVICE_SPECIFIC_ERROR and the specific code 2; with 0 it
    // gives NO_ERROR.
    status.dwWin32ExitCode = serviceError == 0 ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
    status.dwServiceSpecificExitCode = serviceError;
    status.dwWaitHint = state == SERVICE_RUNNING || state == SERVICE_STOPPED ? 0 : kWaitHintMs;
    SetServiceStatus(running.handle, &status);
}

// Called by the dispatcher while serve works on another thread, so it only passes the request on
// and returns at once.
DWORD WINAPI onControl(DWORD control, DWORD, void*, void*) {
    switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
        report(SERVICE_STOP_PENDING);
        // Both signals are needed: this one is for a watch in progress, and the event is for serve
        // when it is between watches.
        requestWatchStop();
        SetEvent(running.stopEvent);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// Watches with the settings file until the service manager says stop.
int serve(const std::string& instance) {
    const auto file = settingsFile(instance);
    const auto settings = readSettings(file);
    if (!settings) {
        return 2;
    }
    // Folders still the examples: not a card not yet in, but settings never made.
    if (const auto fault = missingFolder(*settings); fault && fault->example) {
        fail(settingsFaultMessage(file, *fault));
        return 2;
    }
    // Reported before the folders are looked for, so a card or share that is absent at boot does
    // not hold up the start, and a stop is accepted while waiting for it.
    report(SERVICE_RUNNING);
    FolderWait wait;
    for (;;) {
        // Folders are checked again each round, but the settings were read once: an edited file
        // takes effect at the next start of the service.
        const auto fault = missingFolder(*settings);
        // Told in each round whether a folder is missing, the wait object decides whether this
        // round has something to say.
        const FolderWait::Say say = wait.next(fault.has_value());
        if (fault) {
            if (say == FolderWait::Say::missing) {
                fail(settingsFaultMessage(file, *fault)
                         .append(" ; nouvel essai toutes les " +
                                 std::to_string(kRetryDelay.count()) + " s"));
            }
        } else {
            if (say == FolderWait::Say::back) {
                inform(Message("les dossiers des réglages sont là"));
            }
            const int status = runWatch(settings->watch);
            // A zero timeout only reads the event, so that afterWatch can take into account
            // whether a stop was requested.
            const bool stopRequested = WaitForSingleObject(running.stopEvent, 0) == WAIT_OBJECT_0;
            const AfterWatch next = afterWatch(status, stopRequested);
            if (!next.watchAgain) {
                return static_cast<int>(next.serviceError);
            }
        }
        const auto delay = std::chrono::milliseconds(kRetryDelay).count();
        // Waiting on the event instead of sleeping lets a stop cut the delay short. This return
        // covers a stop that arrives between watches.
        if (WaitForSingleObject(running.stopEvent, static_cast<DWORD>(delay)) == WAIT_OBJECT_0) {
            return 0;
        }
    }
}

void WINAPI serviceMain(DWORD, wchar_t**) {
    // The name is ignored for a service that has its process to itself. Without the handle no
    // state can be reported, hence the return just after.
    running.handle = RegisterServiceCtrlHandlerExW(L"", onControl, nullptr);
    if (running.handle == nullptr) {
        return;
    }
    report(SERVICE_START_PENDING);
    // Standard output and error go nowhere in a service: its lines go to its journal.
    ServiceJournal journal(dataFolder() / pathFromUtf8(running.instance), systemTimeOfDay,
                           systemDate);
    // The copy function and the splitter below refer to the journal, a local variable, so both
    // must be detached before this function returns.
    copyMessagesTo(
        [&journal](MessageKind kind, const std::string& text) { journal.message(kind, text); });
    LineSplitter output([&journal](std::string_view line) { journal.outputLine(line); });
    std::streambuf* const console = std::cout.rdbuf(&output);
    running.status = serve(running.instance);
    // Flushed while the splitter is still in place, so the last output reaches the journal; then
    // the console buffer is restored before the splitter is destroyed.
    std::cout.flush();
    std::cout.rdbuf(console);
    copyMessagesTo(nullptr);
    // Comes last because the process may end soon after reporting SERVICE_STOPPED: the status is
    // stored and the output detached by then.
    report(SERVICE_STOPPED, static_cast<DWORD>(running.status));
}

int run(const ServiceRequest& request) {
    const std::string& instance = request.instance;
    ignoreConsoleEvents();
    running.instance = instance;
    // Manual reset and initially unsignalled: once set it stays set, so a stop seen by one wait in
    // serve is still seen by the next.
    running.stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A modifiable array because the table's name field is not const; the name itself is ignored
    // for a service with its own process.
    wchar_t anyName[] = L"";
    const SERVICE_TABLE_ENTRYW table[] = {{anyName, serviceMain}, {nullptr, nullptr}};
    // Blocks until the service has stopped, and fails at once when the program was not launched by
    // the service manager.
    if (!StartServiceCtrlDispatcherW(table)) {
        fail(systemFailure("service run est lancé par le gestionnaire de services, pas à la main"));
        return 2;
    }
    return running.status;
}

} // namespace

// Builds the subcommands from one table, so adding a command means adding a row. The status must
// outlive parsing, since the callbacks write to it.
void addServiceCommand(CLI::App& app, int& status) {
    auto* command = app.add_subcommand(
        "service", "Fait de watch un service Windows, qui démarre avec Windows, avec les réglages "
                   "de %ProgramData%\\SibraTarvel\\NOM.conf et son journal dans "
                   "%ProgramData%\\SibraTarvel\\NOM\\ (en administrateur).");
    command->footer(std::string("Code de retour : 0 fait, 1 refusé par Windows (la raison est "
                                "dite), 2 arguments ou réglages incorrects.\n") +
                    kWhereTheManualIs);
    command->require_subcommand(1);
    struct Action {
        const char* name;
        const char* help; // "" for the commands of other programs, not of people
        int (*act)(const ServiceRequest&);
        // False for a command that works on several services; it gets no --instance option.
        bool ofOneInstance;
    };
    static constexpr Action kActions[] = {
        {"install",
         "installe le service et écrit ses réglages à compléter s'ils manquent ; il démarre avec "
         "Windows une fois ses dossiers donnés et service start lancé",
         install, true},
        {"remove", "arrête et supprime le service ; réglages et journaux restent", remove, true},
        {"start", "vérifie les réglages, démarre le service ; il démarre ensuite avec Windows",
         start, true},
        {"stop", "arrête le service après le fichier en cours", stop, true},
        {"run", "", run, true},                         // by the service manager
        {"restart-running", "", restartRunning, false}, // by the setup program, after an upgrade
    };
    for (const auto& action : kActions) {
        auto* sub = command->add_subcommand(action.name, action.help);
        if (*action.help == '\0') {
            // An empty group hides the command from help pages and command lists, yet it can still
            // be called.
            sub->group("");
        }
        // Each subcommand has its own request, which its options fill and its callback keeps
        // alive.
        auto request = std::make_shared<ServiceRequest>();
        if (action.ofOneInstance) {
            sub->add_option("--instance", request->instance,
                            "nom de l'instance, une par caméra : lettres sans accent, chiffres, "
                            "« - » et « _ » (par défaut : watch)")
                ->option_text("NOM");
        }
        if (action.act == install) {
            sub->add_option("--compte", request->account,
                            "compte Windows sous lequel le service tourne, pour un dossier réseau "
                            "(par défaut : le système local) ; son mot de passe est demandé une "
                            "fois et gardé par Windows")
                ->option_text("UTILISATEUR");
        }
        sub->callback([&status, request, act = action.act] {
            // Said here rather than by CLI11, which would only say the arguments are wrong.
            if (const auto why = instanceNameRefusal(request->instance)) {
                // A refused name stops here, before it can become part of a file name, a service
                // name or the service's command line. Commands without --instance pass the check
                // with the default name.
                fail(Message("--instance « " + request->instance + " » refusé : " + *why));
                status = 2;
                return;
            }
            status = act(*request);
        });
    }
}

} // namespace sibratarvel::cli
