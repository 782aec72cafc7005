#include "service_command_windows.h"

#include "command_line.h"
#include "files/atomic_file.h"
#include "files/system_error_windows.h"
#include "files/text_file.h"
#include "messages.h"
#include "paths/path_text.h"
#include "service_control.h"
#include "service_journal.h"
#include "service_settings.h"
#include "settings/platform.h"
#include "stop_requests_windows.h"

#include <iostream>
#include <memory>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

namespace sibratarvel::cli {

namespace {

constexpr DWORD kWaitHintMs = 30'000;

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
    CoTaskMemFree(folder);
    return path;
}

std::filesystem::path settingsFile(const std::string& instance) {
    return dataFolder() / pathFromUtf8(instance + ".conf");
}

Message systemFailure(const std::string& what, DWORD code = GetLastError()) {
    return Message(what + " : " + windowsErrorText(code));
}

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
    for (DWORD waited = 0; QueryServiceStatus(service, &status); waited += 250) {
        if (status.dwCurrentState != passing || waited >= kWaitHintMs) {
            break;
        }
        Sleep(250);
    }
    return status.dwCurrentState;
}

int install(const std::string& instance) {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    if (manager.handle == nullptr) {
        fail(systemFailure("gestionnaire de services inaccessible (lancer en administrateur)"));
        return 1;
    }
    const auto settings = settingsFile(instance);
    std::error_code ec;
    if (!std::filesystem::exists(settings, ec)) {
        std::filesystem::create_directories(settings.parent_path(), ec);
        const auto written = replaceFile(settings, newSettingsText(instance), Durability::onDisk);
        if (!written) {
            fail(Message("réglages ").append(settings).append(" non écrits : " + written.reason()));
            return 1;
        }
    }
    std::wstring program(32'768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    const std::wstring commandLine =
        L"\"" + program + L"\" service run --instance " + wide(instance);
    const std::wstring name = wide(serviceName(instance));
    const std::wstring display = L"SibraTarvel : conversion automatique (" + wide(instance) + L")";
    const ServiceHandle service(
        CreateServiceW(manager.handle, name.c_str(), display.c_str(), SERVICE_ALL_ACCESS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                       commandLine.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " non installé"));
        return 1;
    }
    std::wstring description = wide("Convertit en fichier lif chaque fichier de la caméra SIBRA, "
                                    "avec les réglages de ") +
                               settings.native();
    SERVICE_DESCRIPTIONW about{description.data()};
    ChangeServiceConfig2W(service.handle, SERVICE_CONFIG_DESCRIPTION, &about);
    std::array<SC_ACTION, kRestartDelays.size()> actions{};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions[i] = {SC_ACTION_RESTART,
                      static_cast<DWORD>(std::chrono::milliseconds(kRestartDelays[i]).count())};
    }
    SERVICE_FAILURE_ACTIONSW onFailure{};
    onFailure.dwResetPeriod = static_cast<DWORD>(std::chrono::seconds(kRestartCountReset).count());
    onFailure.cActions = static_cast<DWORD>(actions.size());
    onFailure.lpsaActions = actions.data();
    if (!ChangeServiceConfig2W(service.handle, SERVICE_CONFIG_FAILURE_ACTIONS, &onFailure)) {
        fail(systemFailure("redémarrage après une panne non réglé"));
    }
    inform(Message("service " + serviceName(instance) +
                   " installé, démarrage automatique ; réglages dans ")
               .append(settings)
               .append(" ; sibratarvel-cli service start --instance " + instance +
                       " une fois les dossiers donnés"));
    return 0;
}

ServiceHandle openService(const std::string& instance, DWORD access) {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.handle == nullptr) {
        return ServiceHandle(nullptr);
    }
    return ServiceHandle(OpenServiceW(manager.handle, wide(serviceName(instance)).c_str(), access));
}

bool stopService(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!ControlService(service, SERVICE_CONTROL_STOP, &status) &&
        GetLastError() != ERROR_SERVICE_NOT_ACTIVE) {
        return false;
    }
    return waitWhile(service, SERVICE_STOP_PENDING) == SERVICE_STOPPED;
}

int remove(const std::string& instance) {
    const ServiceHandle service =
        openService(instance, DELETE | SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " introuvable"));
        return 1;
    }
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

int start(const std::string& instance) {
    const ServiceHandle service = openService(instance, SERVICE_START | SERVICE_QUERY_STATUS);
    if (service.handle == nullptr) {
        fail(systemFailure("service " + serviceName(instance) + " introuvable"));
        return 1;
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
    if (waitWhile(service.handle, SERVICE_START_PENDING) != SERVICE_RUNNING) {
        fail(Message("service " + serviceName(instance) +
                     " arrêté aussitôt : voir son journal dans ")
                 .append(dataFolder() / pathFromUtf8(instance)));
        return 1;
    }
    inform(Message("service " + serviceName(instance) + " démarré"));
    return 0;
}

int stop(const std::string& instance) {
    const ServiceHandle service = openService(instance, SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (service.handle == nullptr || !stopService(service.handle)) {
        fail(systemFailure("service " + serviceName(instance) + " non arrêté"));
        return 1;
    }
    inform(Message("service " + serviceName(instance) + " arrêté"));
    return 0;
}

// The running service: what the service manager's thread and the handler share.
struct Running {
    std::string instance;
    SERVICE_STATUS_HANDLE handle = nullptr;
    HANDLE stopEvent = nullptr;
    int status = 0;
} running;

void report(DWORD state, DWORD serviceError = 0) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted =
        state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWin32ExitCode = serviceError == 0 ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
    status.dwServiceSpecificExitCode = serviceError;
    status.dwWaitHint = state == SERVICE_RUNNING || state == SERVICE_STOPPED ? 0 : kWaitHintMs;
    SetServiceStatus(running.handle, &status);
}

DWORD WINAPI onControl(DWORD control, DWORD, void*, void*) {
    switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
        report(SERVICE_STOP_PENDING);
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
    const auto settings = settingsFile(instance);
    const auto text = readWholeFile(settings);
    if (!text) {
        fail(Message("réglages ").append(settings).append(" illisibles : " + text.reason()));
        return 2;
    }
    auto arguments = watchArguments(*text);
    if (const auto* wrong = std::get_if<std::string>(&arguments)) {
        fail(Message("réglages ").append(settings).append(" : " + *wrong));
        return 2;
    }
    auto& watch = std::get<std::vector<std::string>>(arguments);
    watch.insert(watch.begin(), "sibratarvel-cli");
    report(SERVICE_RUNNING);
    for (;;) {
        const int status = runCommandLine(watch);
        const bool stopRequested = WaitForSingleObject(running.stopEvent, 0) == WAIT_OBJECT_0;
        const AfterWatch next = afterWatch(status, stopRequested);
        if (!next.watchAgain) {
            return static_cast<int>(next.serviceError);
        }
        inform(Message("nouvel essai dans " + std::to_string(kRetryDelay.count()) + " s"));
        const auto delay = std::chrono::milliseconds(kRetryDelay).count();
        if (WaitForSingleObject(running.stopEvent, static_cast<DWORD>(delay)) == WAIT_OBJECT_0) {
            return 0;
        }
    }
}

void WINAPI serviceMain(DWORD, wchar_t**) {
    running.handle = RegisterServiceCtrlHandlerExW(L"", onControl, nullptr);
    if (running.handle == nullptr) {
        return;
    }
    report(SERVICE_START_PENDING);
    // Standard output and error go nowhere in a service: its lines go to its journal.
    ServiceJournal journal(dataFolder() / pathFromUtf8(running.instance), systemTimeOfDay,
                           systemDate);
    copyMessagesTo(
        [&journal](MessageKind kind, const std::string& text) { journal.message(kind, text); });
    LineSplitter output([&journal](std::string_view line) { journal.outputLine(line); });
    std::streambuf* const console = std::cout.rdbuf(&output);
    running.status = serve(running.instance);
    std::cout.flush();
    std::cout.rdbuf(console);
    copyMessagesTo(nullptr);
    report(SERVICE_STOPPED, static_cast<DWORD>(running.status));
}

int run(const std::string& instance) {
    ignoreConsoleEvents();
    running.instance = instance;
    running.stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    wchar_t anyName[] = L"";
    const SERVICE_TABLE_ENTRYW table[] = {{anyName, serviceMain}, {nullptr, nullptr}};
    if (!StartServiceCtrlDispatcherW(table)) {
        fail(systemFailure("service run est lancé par le gestionnaire de services, pas à la main"));
        return 2;
    }
    return running.status;
}

} // namespace

void addServiceCommand(CLI::App& app, int& status) {
    auto* command = app.add_subcommand(
        "service", "Fait de watch un service Windows, qui démarre avec Windows, avec les réglages "
                   "de %ProgramData%\\SibraTarvel\\NOM.conf et son journal dans "
                   "%ProgramData%\\SibraTarvel\\NOM\\ (en administrateur).");
    command->require_subcommand(1);
    struct Action {
        const char* name;
        const char* help;
        int (*act)(const std::string&);
    };
    static constexpr Action kActions[] = {
        {"install", "installe le service et écrit ses réglages à compléter s'ils manquent",
         install},
        {"remove", "arrête et supprime le service ; réglages et journaux restent", remove},
        {"start", "démarre le service", start},
        {"stop", "arrête le service après le fichier en cours", stop},
        {"run", "", run},
    };
    for (const auto& action : kActions) {
        auto* sub = command->add_subcommand(action.name, action.help);
        if (*action.help == '\0') {
            sub->group(""); // started by the service manager only
        }
        auto instance = std::make_shared<std::string>(kDefaultInstance);
        sub->add_option("--instance", *instance,
                        "nom de l'instance, une par caméra (par défaut : watch)")
            ->option_text("NOM")
            ->check([](const std::string& name) { return instanceNameRefusal(name).value_or(""); });
        sub->callback([&status, instance, act = action.act] { status = act(*instance); });
    }
}

} // namespace sibratarvel::cli
