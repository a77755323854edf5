/*
 * Checks how DeviceIdentity finds a device id, a region code and an advertising id when its
 * sources are replaced. The sources are process-wide: each test that needs its own calls
 * useMachine or useEnvironment first, and the fixture puts the defaults back afterwards. For the
 * device id, a valid machine-id file comes first, then an id kept in the data directory, and
 * failing both a new one is made.
 */
#include "engine/platform/DeviceIdentity.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

using engine::DeviceIdentity;
using engine::DeviceIdentitySources;
using engine::LogCapture;

namespace {

constexpr const char* kMachineId = "0123456789abcdef0123456789abcdef";

class DeviceIdentityTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the sources stop naming
    // paths in dir before dir itself goes.
    ~DeviceIdentityTest() override { DeviceIdentity::setSources({}); }

    // A machine with the given machine-id files (missing ones are absent) and data directory.
    void useMachine(const std::vector<std::optional<std::string>>& machineIdFiles, const std::filesystem::path& dataDir) {
        DeviceIdentitySources sources;
        // Drops any default paths, so that the real id of the machine running the tests cannot
        // answer.
        sources.machineIdFiles.clear();
        for (std::size_t i = 0; i < machineIdFiles.size(); ++i) {
            const auto file = dir / ("machine-id-" + std::to_string(i));
            if (machineIdFiles[i]) writeFile(file, *machineIdFiles[i]);
            sources.machineIdFiles.push_back(file);
        }
        sources.dataDir = dataDir;
        DeviceIdentity::setSources(std::move(sources));
    }

    void useEnvironment(std::map<std::string, std::string> variables) {
        DeviceIdentitySources sources;
        // The map is captured by value because the function stays in DeviceIdentity after this
        // call has returned.
        sources.environment = [variables](const char* name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        DeviceIdentity::setSources(std::move(sources));
    }

    TempDir dir;
};

// 32 hex digits are 16 bytes, the same form as the ids derived from a machine id.
bool isLowerHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

TEST_F(DeviceIdentityTest, TheDeviceIdIsAKeyedHashOfTheMachineIdNeverTheIdItself) {
    // The file ends in a newline, as text files usually do.
    useMachine({std::string(kMachineId) + "\n"}, dir / "data");
    const std::string id = DeviceIdentity::deviceUniqueId();
    // HMAC-SHA256(key = machine id, message = package identifier), first 16 bytes: fixed for good,
    // since a changed derivation would make every installation look like a new device.
    EXPECT_EQ(id, "4c78a8b94de2d31520553a5aecdd3d6f");
    EXPECT_NE(id, kMachineId);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "device-id")) << "nothing is stored when the machine has an id";

    useMachine({std::nullopt, "\n", "uninitialized\n", "0123456789ABCDEF0123456789ABCDEF"}, dir / "data");
    EXPECT_EQ(DeviceIdentity::deviceUniqueId(), id) << "missing and invalid files are passed over";
}

TEST_F(DeviceIdentityTest, AMachineWithoutAnIdGetsOneMadeOnceAndKeptInTheDataDirectory) {
    // An empty machine-id file counts as no id at all.
    useMachine({std::nullopt, ""}, dir / "data");
    const std::string first = DeviceIdentity::deviceUniqueId();
    EXPECT_TRUE(isLowerHexId(first)) << first;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "device-id"));
    EXPECT_EQ(DeviceIdentity::deviceUniqueId(), first);

    // Setting the sources again stands in for a restart: the same data directory must give back
    // the id stored there.
    useMachine({std::nullopt}, dir / "data"); // the next launch
    EXPECT_EQ(DeviceIdentity::deviceUniqueId(), first);

    // A directory with no stored id gets a different one, so the id is not computed from the
    // machine and no earlier answer survives the change of sources.
    useMachine({std::nullopt}, dir / "other-installation");
    EXPECT_NE(DeviceIdentity::deviceUniqueId(), first);
}

TEST_F(DeviceIdentityTest, AnIdThatCannotBeKeptLastsTheRunWithOneWarning) {
    // A directory cannot be created beneath a regular file, whatever the user's permissions, so
    // storing the id has to fail.
    writeFile(dir / "a-file", "");
    useMachine({std::nullopt}, dir / "a-file" / "data");
    LogCapture log;
    const std::string id = DeviceIdentity::deviceUniqueId();
    EXPECT_TRUE(isLowerHexId(id));
    // The second call returns the same id and logs nothing more, which keeps the line count below
    // at 1.
    EXPECT_EQ(DeviceIdentity::deviceUniqueId(), id);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("this run only"), 1);
}

TEST_F(DeviceIdentityTest, TheRegionComesFromTheFirstLocaleVariableNamingATerritory) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* region;
    };
    // LC_ALL and LC_MESSAGES come before LANG. Encoding and modifier are cut off, so
    // de_AT.UTF-8@euro gives AT, and lower case is raised, so pt_br gives BR. C.UTF-8 names no
    // territory and the search moves on to LANG. The numeric area 419 is not accepted, and with
    // nothing usable the answer is US.
    const Case cases[] = {
        {{{"LANG", "en_GB.UTF-8"}}, "GB"},
        {{{"LC_ALL", "de_AT.UTF-8@euro"}, {"LANG", "en_GB.UTF-8"}}, "AT"},
        {{{"LC_MESSAGES", "pt_br"}, {"LANG", "en_GB.UTF-8"}}, "BR"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "fr_CA.UTF-8"}}, "CA"},
        {{{"LANG", "es_419.UTF-8"}}, "US"},
        {{{"LANG", "POSIX"}}, "US"},
        {{}, "US"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [name, value] : c.environment) trace += name + "=" + value + " ";
        SCOPED_TRACE(trace);
        useEnvironment(c.environment);
        EXPECT_EQ(DeviceIdentity::regionCode(), c.region);
    }
}

TEST_F(DeviceIdentityTest, AdvertisingIdsAreUnsupportedAndAnsweredAtOnce) {
    int calls = 0;
    DeviceIdentity::requestAdvertisingId([&](const std::string& id, bool trackingEnabled, const std::string& error) {
        ++calls;
        EXPECT_EQ(id, "");
        EXPECT_FALSE(trackingEnabled);
        EXPECT_EQ(error, "unsupported");
    });
    // Nothing is pumped or waited for in between, so the callback must have run inside the request
    // call. That is also why it can capture a local by reference.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DeviceIdentity::packageIdentifier(), "com.brisklane.pourtide");
}
