/*
 * Works out the device id and region from replaceable sources held in one process-wide state. The
 * id is built in two steps: machineId() finds or makes a machine id, then applicationId() hashes
 * it with the package identifier, and the result is cached. Call setSources() before first asking
 * for the id, since a later call drops the cache and the next id may differ.
 */
#include "engine/platform/DeviceIdentity.h"

#include "engine/core/Log.h"
#include "engine/platform/Hex.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kGeneratedIdFile = "device-id";
constexpr std::size_t kIdBytes = 16;

struct State {
    DeviceIdentitySources sources;
    std::optional<std::string> deviceUniqueId;
};

// Built on first use, so it is ready even when called during another file's static initialisation.
State& state() {
    static State instance;
    return instance;
}

std::optional<std::string> lookUp(const char* name) {
    const auto& environment = state().sources.environment;
    // A supplied lookup replaces the process environment entirely; when it finds nothing, getenv
    // is not tried.
    if (environment) return environment(name);
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A machine id is 32 hex digits on the first line; an empty or "uninitialized" file is none.
std::optional<std::string> readId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that is missing or cannot be opened fails here too, so callers need no separate
    // existence check.
    if (!std::getline(in, line)) return std::nullopt;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    const bool valid = line.size() == 2 * kIdBytes &&
                       std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!valid) return std::nullopt;
    // The text itself becomes the HMAC key, so one id written in either case must give one result.
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    return line;
}

std::string randomId() {
    std::random_device source;
    unsigned char bytes[kIdBytes];
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
    return toHex(bytes, kIdBytes);
}

// Written beside its final name and renamed over it, so a crash never leaves half an id.
bool keep(const std::string& id, const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself; opening the partial file then fails and the error
    // names that file.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / kGeneratedIdFile;
    // Kept in the same directory so the rename stays within one filesystem.
    const std::filesystem::path partial = dataDir / (std::string(kGeneratedIdFile) + ".partial");
    {
        std::ofstream out(partial, std::ios::trunc);
        out << id << '\n';
        // Output is buffered, so a full disk may show only at the flush. The enclosing block
        // closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) error = ec.message();
    return !ec;
}

std::string machineId() {
    const DeviceIdentitySources& sources = state().sources;
    for (const auto& file : sources.machineIdFiles)
        if (auto id = readId(file)) return *id;
    if (!sources.dataDir.empty())
        if (auto kept = readId(sources.dataDir / kGeneratedIdFile)) return *kept;

    std::string id = randomId();
    // Reported only when dataDir is empty, as keep() is then skipped; otherwise keep() overwrites
    // it on failure.
    std::string error = "no data directory";
    if (sources.dataDir.empty() || !keep(id, sources.dataDir, error))
        Log::warningf("device identity: no machine id, and the generated one cannot be kept ({}); "
                      "it lasts for this run only", error);
    return id;
}

// The key is the 32-character text, not the 16 bytes it spells, and the 32-byte digest is cut to
// its first 16. Changing either changes every device's id.
std::string applicationId(const std::string& machine) {
    const std::string package = DeviceIdentity::packageIdentifier();
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()),
              reinterpret_cast<const unsigned char*>(package.data()), package.size(), mac, &size))
        std::abort(); // only without OpenSSL's default provider
    return toHex(mac, kIdBytes);
}

// "en_GB.UTF-8@euro" → "GB"; nothing for "C", "POSIX", "C.UTF-8" or an odd territory.
std::optional<std::string> territoryOf(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const auto underscore = locale.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string territory(locale.substr(underscore + 1));
    // Exactly two letters are required, so "zh_Hans_CN" leaves "Hans_CN" and yields nothing.
    if (territory.size() != 2 || !std::all_of(territory.begin(), territory.end(), [](unsigned char c) {
            return std::isalpha(c);
        }))
        return std::nullopt;
    std::transform(territory.begin(), territory.end(), territory.begin(), [](unsigned char c) { return std::toupper(c); });
    return territory;
}

} // namespace

void DeviceIdentity::setSources(DeviceIdentitySources sources) {
    state().sources = std::move(sources);
    state().deviceUniqueId.reset();
}

std::string DeviceIdentity::deviceUniqueId() {
    std::optional<std::string>& cached = state().deviceUniqueId;
    if (!cached) cached = applicationId(machineId());
    return *cached;
}

std::string DeviceIdentity::regionCode() {
    // A variable that is set but names no territory does not end the search: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives "DE".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = lookUp(variable))
            if (auto territory = territoryOf(*value)) return *territory;
    return "US";
}

void DeviceIdentity::requestAdvertisingId(const AdvertisingIdCallback& callback) {
    // The callback must hold a function, since calling an empty std::function throws.
    callback("", false, "unsupported");
}

} // namespace engine
