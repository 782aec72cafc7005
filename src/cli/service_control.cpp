#include "service_control.h"

namespace sibratarvel::cli {

AfterWatch afterWatch(int status, bool stopRequested) {
    if (stopRequested || status == 0) {
        return {};
    }
    if (status == 1) {
        return {true, 0};
    }
    return {false, static_cast<unsigned long>(status)};
}

} // namespace sibratarvel::cli
