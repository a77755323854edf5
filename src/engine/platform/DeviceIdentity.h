#pragma once
// DeviceIdentity — who this device and installation are: the device services a phone gives,
// answered the desktop way. Main thread only.
//
//   deviceUniqueId()      A stable id of this application on this machine: 32 lower-case hex
//                         digits of an HMAC-SHA256 keyed with the machine id over the package
//                         identifier. The raw machine id never leaves the machine, and other
//                         programs deriving ids from it get unrelated ones. Machine id: the first
//                         valid one of the machine-id files (systemd's, then D-Bus's); on a machine
//                         with neither, a random id made once and kept as "device-id" in the data
//                         directory (for the run only when there is none or it cannot be written).
//   packageIdentifier()   "com.brisklane.pourtide".
//   regionCode()          The territory of the locale, from LC_ALL, LC_MESSAGES and LANG (the first
//                         that names one): "en_GB.UTF-8" gives "GB". "US" when none does.
//   requestAdvertisingId  Desktops have no advertising id: the callback runs at once, inside the
//                         call, with an empty id, tracking disabled and the error "unsupported".
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the answers come from. The defaults read the real machine; the app sets `dataDir`.
struct DeviceIdentitySources {
    std::vector<std::filesystem::path> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    std::filesystem::path dataDir;
    // Looks up an environment variable; the default reads the process's environment.
    std::function<std::optional<std::string>(const char* name)> environment;
};

class DeviceIdentity {
public:
    using AdvertisingIdCallback =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    // Replaces the sources and forgets the id worked out from the old ones.
    static void setSources(DeviceIdentitySources sources);

    // Worked out on the first call, then the same for the rest of the run.
    static std::string deviceUniqueId();
    static std::string packageIdentifier() { return "com.brisklane.pourtide"; }
    static std::string regionCode();
    static void requestAdvertisingId(const AdvertisingIdCallback& callback);
};

} // namespace engine
