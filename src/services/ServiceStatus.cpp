/*
 * Turns a service status into a short lowercase text.
 */
#include "services/ServiceStatus.h"

namespace services {

const char* ServiceStatusName(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Ok:
            return "ok";
        case ServiceStatus::NotActivated:
            return "not activated";
        case ServiceStatus::NotSignedIn:
            return "not signed in";
        case ServiceStatus::Offline:
            return "offline";
        case ServiceStatus::Failed:
            return "failed";
        case ServiceStatus::BadInput:
            return "bad input";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new status has no text here.
    return "?";
}

}  // namespace services
