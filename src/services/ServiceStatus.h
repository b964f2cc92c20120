#pragma once

namespace services {

enum class ServiceStatus {
    Ok,
    NotActivated,  // the client was not set up first
    NotSignedIn,
    Offline,   // the service cannot be reached
    Failed,    // the service answered with an error
    BadInput,  // a name or id the service does not accept
};

const char* ServiceStatusName(ServiceStatus status);

}  // namespace services
