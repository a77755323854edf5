// The daily access record against a loopback access server: its fields, their order and
// encoding, the bounded retries, one record per UTC day, and what never leaves the device.
#include "AccessServer.h"
#include "ReportingFixture.h"

#include "engine/platform/Md5.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace Brisklane;
using ::testing::ElementsAre;

namespace {

// Splits the body at each & and keeps what stands before the =. This works on the raw body because
// an & or = inside a value arrives encoded, as %26 or %3D.
std::vector<std::string> fieldNames(const std::string& body) {
    std::vector<std::string> names;
    std::stringstream in(body);
    for (std::string pair; std::getline(in, pair, '&');) names.push_back(pair.substr(0, pair.find('=')));
    return names;
}

// Returns the value still encoded. A missing field gives a marker instead of an empty string, so
// tests can tell it from a field sent with no value.
std::string field(const std::string& body, const std::string& name) {
    std::stringstream in(body);
    for (std::string pair; std::getline(in, pair, '&');)
        if (pair.substr(0, pair.find('=')) == name) return pair.substr(pair.find('=') + 1);
    return "<absent>";
}

struct AccessRecord : ReportingFixture {
    // The number is how many posts the server refuses before it takes one; with 0 the first is
    // taken.
    AccessServer server{0};
    // A template because the plain AccessServer and the raw reply server are both passed in, and
    // only base() is needed. Call it before launch, so the run starts with the address in place.
    template <typename Server>
    void useServer(const Server& s) { engine::Settings::global().set("reporting.accessServer", s.base() + "/"); }
};

TEST_F(AccessRecord, CarriesEveryFieldInOrderUrlEncodedAndNothingOfItReachesTheLog) {
    useServer(server);
    launch();
    engine::LogCapture log;
    everyDay();
    frame(); // identity known (desktop: no advertising id); the referrer waits for the app-events SDK
    // A phone's answer allowing tracking, with an id that needs encoding, and a link that came
    // through earlier: the record then carries all nine fields.
    everyDay().identifier->RequestAdvertisingIDCallback("ad id/+=", true, "");
    // The network and the link text must be set before the app-events SDK completes, because
    // completing it lets the record go.
    everyDay().referrer->Network(Network::Facebook);
    everyDay().referrer->ReferrerContent = "https://example.test/promo?a=1&b=two words";
    appEvents->completeInitialization();
    seconds(1.0);
    ASSERT_EQ(server.count(), 1u);

    // Both ids are read back from the running parts, so the expected body follows whatever this
    // launch produced.
    const std::string cuid = everyDay().identifier->CustomUser();
    const std::string idfv = engine::DeviceIdentity::deviceUniqueId();
    // The whole body is compared, which fixes order and encoding together. A space becomes %20,
    // not +, and the id's own / + = become %2F %2B %3D.
    EXPECT_EQ(server.bodies()[0], "cc=GB&platform=android&package_name=com.brisklane.pourtide&cuid=" + cuid +
                                      "&idfv=" + idfv + "&access_type=install&idfa=ad%20id%2F%2B%3D&network=facebook"
                                      "&deeplink_content=https%3A%2F%2Fexample.test%2Fpromo%3Fa%3D1%26b%3Dtwo%20words");
    EXPECT_EQ(server.contentTypes()[0], "application/x-www-form-urlencoded");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(cuid), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(idfv), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("ad id"), std::string::npos) << line.text;
        // Even the field's name must stay out, which would catch a log of the body with its values
        // masked.
        EXPECT_EQ(line.text.find("cuid"), std::string::npos) << line.text;
    }
}

TEST_F(AccessRecord, WithoutTrackingOrAStoredNetworkOnlyTheSixCommonFieldsGo) {
    useServer(server);
    launch();
    everyDay();
    frame();
    appEvents->completeInitialization();
    seconds(1.0);
    ASSERT_EQ(server.count(), 1u);
    // ElementsAre checks order and number as well, so idfa, network and deeplink_content must be
    // left out entirely, not sent empty.
    EXPECT_THAT(fieldNames(server.bodies()[0]), ElementsAre("cc", "platform", "package_name", "cuid", "idfv", "access_type"));

    // The link answering after the record: stored for the days after, not sent today.
    appEvents->answerAppLinks({"https://example.test/promo", {}});
    EXPECT_EQ(everyDay().referrer->Network(), Network::Facebook);
    // Two seconds is longer than the gap between attempts, so a second post set off by the late
    // answer would be counted.
    seconds(2.0);
    EXPECT_EQ(server.count(), 1u);
}

TEST_F(AccessRecord, ElevenAttemptsOneSecondApartThenSilenceAndTheNextLaunchTriesAgain) {
    // Refuses far more posts than the test can make, so no attempt succeeds.
    AccessServer failing(100);
    useServer(failing);
    launch();
    // With a network already stored the record does not wait for the referrer search, so this test
    // never completes the app-events SDK.
    engine::Prefs::setInt(Referrer::referrer, static_cast<int>(Network::Facebook));
    std::vector<double> sentAt;
    // At 64 frames a second this is 30 s. Eleven attempts span only 10 s, which leaves ample time
    // for a twelfth to show itself.
    for (int i = 0; i < 30 * 64; ++i) {
        frame();
        while (sentAt.size() < failing.count()) sentAt.push_back(engine::Time::realtimeSinceStartup());
    }
    ASSERT_EQ(sentAt.size(), 11u);
    for (std::size_t i = 1; i < sentAt.size(); ++i) EXPECT_DOUBLE_EQ(sentAt[i] - sentAt[i - 1], 1.0) << i;
    for (const auto& body : failing.bodies()) {
        EXPECT_EQ(field(body, "access_type"), "install");
        // The field is present with an empty value here; a missing one would read <absent> and
        // fail.
        EXPECT_EQ(field(body, "deeplink_content"), "") << "the stored network without today's link text";
    }
    // The day is stored only on success. That is why the launch below, on the same day, tries
    // again and still reports an install.
    EXPECT_FALSE(engine::Prefs::hasKey(Accessor::lastAccess));

    launch(); // same day
    everyDay();
    seconds(0.5);
    ASSERT_EQ(failing.count(), 12u);
    EXPECT_EQ(field(failing.bodies().back(), "access_type"), "install");
}

TEST_F(AccessRecord, OneRecordPerUtcDayInstallUntilTheFirstSuccessThenAccess) {
    AccessServer flaky(3);
    useServer(flaky);
    // Ten seconds before midnight UTC, so the steps below can cross the date line with a small
    // change of the clock.
    engine::Clock::setFixedUtc(engine::DateTime::utc(2024, 1, 31, 23, 59, 50));
    launch();
    engine::Prefs::setInt(Referrer::referrer, static_cast<int>(Network::Facebook));
    seconds(20.0);
    // Three refusals and the post that was taken, about 3 s of the 20.
    ASSERT_EQ(flaky.count(), 4u);
    for (const auto& body : flaky.bodies()) EXPECT_EQ(field(body, "access_type"), "install");
    EXPECT_EQ(engine::Prefs::getString(Accessor::lastAccess), "2024-01-31");

    launch(); // later the same UTC day
    everyDay();
    seconds(2.0);
    EXPECT_EQ(flaky.count(), 4u);

    // The day is compared at launch, not while running, so moving the clock alone must send
    // nothing.
    engine::Clock::setFixedUtc(engine::DateTime::utc(2024, 2, 1, 0, 0, 5));
    seconds(2.0);
    EXPECT_EQ(flaky.count(), 4u) << "a run that passes midnight posts no second record";

    launch(); // the next UTC day
    everyDay();
    seconds(2.0);
    ASSERT_EQ(flaky.count(), 5u);
    // A stored day exists by now and differs from today, so the record goes out as an access and
    // the stored day moves on.
    EXPECT_EQ(field(flaky.bodies().back(), "access_type"), "access");
    EXPECT_EQ(engine::Prefs::getString(Accessor::lastAccess), "2024-02-01");
}

TEST_F(AccessRecord, OnlyA2xxOr3xxAnswerTakesTheRecordAndNoHostileAnswerDoesHarm) {
    // Code and body are captured by value because the answer runs on a later request, long after
    // this call has returned.
    const auto status = [](int code, std::string body = {}) {
        return [code, body](httplib::Response& r) {
            r.status = code;
            if (code / 100 == 3) r.set_header("Location", "http://elsewhere.example.test/client/access");
            r.set_content(body, "application/octet-stream");
        };
    };
    struct Case { const char* what; AccessServer::Answer answer; bool taken; };
    // The garbage body is built with an explicit length of 8: it begins with a zero byte, and
    // without the length the string would come out empty.
    const std::vector<Case> cases = {
        {"a 500 with a 4 MiB body", status(500, std::string(4 << 20, 'x')), false},
        {"a 201 with a garbage body", status(201, std::string("\0\xff\x01<html", 8)), true}, // last: it is stored
    };
    const auto run = [this](const char* what, const auto& server, bool taken) {
        useServer(server);
        launch();
        engine::Prefs::setInt(Referrer::referrer, static_cast<int>(Network::Facebook));
        // Long enough for the first attempt and the retry at 1 s, but not for the one at 2 s;
        // hence two posts after a failure and one after a success.
        seconds(1.5);
        EXPECT_EQ(server.count(), taken ? 1u : 2u) << what << ": a failure is retried one second later";
        EXPECT_EQ(engine::Prefs::hasKey(Accessor::lastAccess), taken) << what;
        // Whatever the answer was, no request may be left open, not even after the reply that is
        // no HTTP.
        EXPECT_EQ(everyDay().accessor->client().pending(), 0u) << what;
    };
    // The temporary server lives until the end of the full statement, so it is up for the whole
    // run.
    run("an answer that is no HTTP", RawReplyServer("garbage\r\n\r\n\x01\x02"), false);
    for (const auto& c : cases) run(c.what, AccessServer(c.answer), c.taken);
}

TEST_F(AccessRecord, AServerThatRedirectsEveryPostGetsTheDaysRecordOnceOverTwoLaunches) {
    AccessServer elsewhere; // where the redirect points: it must never see the record
    // The answer refers to elsewhere by reference, so that server is declared first and is
    // destroyed last.
    AccessServer redirecting([&](httplib::Response& r) {
        r.status = 303;
        r.set_header("Location", elsewhere.base() + "/client/access");
    });
    useServer(redirecting);
    // The second launch is on the same day. It must post nothing, because the redirect already
    // counted as taking the record.
    for (int run = 0; run < 2; ++run) {
        launch();
        everyDay();
        appEvents->completeInitialization(); // the referrer search asks it, then the record goes
        seconds(15.0);                       // longer than every retry would take
    }
    ASSERT_EQ(redirecting.count(), 1u);
    EXPECT_EQ(field(redirecting.bodies()[0], "access_type"), "install");
    EXPECT_EQ(fieldNames(redirecting.bodies()[0]),
              (std::vector<std::string>{"cc", "platform", "package_name", "cuid", "idfv", "access_type"}))
        << "the record keeps its fields";
    // A client that followed the 303 would have asked this server for the new address, and the
    // count would show it.
    EXPECT_EQ(elsewhere.count(), 0u);
    EXPECT_EQ(engine::Prefs::getString(Accessor::lastAccess), "2024-01-31");
}

TEST_F(AccessRecord, GoesOnlyOverHttpsOrToALoopbackAddress) {
    struct Case { std::string server; bool posted; const char* log; };
    // In the third address the text before the @ is user information and the host is what follows
    // it, so it is no loopback address. The accepted case stands last because a taken record
    // stores the day and would keep later launches quiet.
    const std::vector<Case> cases = {
        {"", false, "reporting.accessServer is not set"},
        {"http://access.example.test", false, "not an https address"},
        {"http://127.0.0.1@access.example.test", false, "not an https address"},
        {server.base(), true, nullptr},
    };
    for (const auto& c : cases) {
        // Set directly, not through useServer, which would add a slash and turn the empty address
        // into one that is set.
        engine::Settings::global().set("reporting.accessServer", c.server);
        launch();
        engine::Prefs::setInt(Referrer::referrer, static_cast<int>(Network::Facebook));
        engine::LogCapture log;
        const std::size_t before = server.count();
        everyDay();
        seconds(0.5);
        EXPECT_EQ(server.count() - before, c.posted ? 1u : 0u) << c.server;
        EXPECT_EQ(everyDay().accessor->client().pending(), 0u);
        if (c.log) {
            // Exactly one line, although half a second of frames has run: the refusal is neither
            // retried nor logged again.
            EXPECT_EQ(log.count(c.log), 1) << c.server;
            EXPECT_EQ(log.count("example.test"), 0) << "the address is not repeated in the log";
        }
    }
}

} // namespace
