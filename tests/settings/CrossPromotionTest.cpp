// The social buttons and the cross-promotion button: the addresses they open (and refuse), the
// random film, the store page and its click event, and the lists that leave nothing to show.
#include "monetisation/MonetisationFixture.h"

#include "engine/anim/VideoClip.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/ThirdParties.h"
#include "scene/VideoListContent.h"
#include "settings/CPButton.h"
#include "settings/CPVideoList.h"
#include "settings/LinkToSocial.h"
#include "support/TempDir.h"

#include <fstream>
#include <set>

using engine::GameObject;

namespace {

// Records the addresses that would be opened, and builds game lists and cross-promotion buttons
// for the tests.
struct Links : MonetisationFixture {
    std::vector<std::string> opened;

    void SetUp() override {
        MonetisationFixture::SetUp();
        engine::UrlOpener::setHandler([this](const std::string& url) { opened.push_back(url); return true; });
        // The third parties are created and given a frame to start before the event service
        // finishes initialising; the press test reads events sent after that.
        ThirdParties::instance();
        frame();
        appEvents->completeInitialization();
        // A fixed seed makes the draws repeat from run to run, so the checks on which films came
        // up do not depend on luck.
        engine::Random::seed(11);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it has to be gone before the fixture is.
        engine::UrlOpener::setHandler({});
        // Registered lists are static too. One left by the file test would be found by the button
        // that expects its list to be missing.
        engine::Resources::removeAll<CPVideoList>();
        MonetisationFixture::TearDown();
    }

    // The iOS address is filled in for each game and the Android one is the caller's, so an empty
    // string gives a game with a page on one platform only. The clip's title repeats the name,
    // which lets a test tell from the player which game is on show.
    static VideoAndUrl game(std::string name, std::string android) {
        auto clip = std::make_shared<engine::VideoClip>();
        clip->title = name;
        return {name, "https://apps.apple.com/" + name, std::move(android), clip};
    }
    static std::shared_ptr<CPVideoList> listOf(std::vector<VideoAndUrl> games) {
        auto list = std::make_shared<CPVideoList>();
        list->list = std::move(games);
        // The list is built directly and not loaded, so its enable step is called by hand, once
        // the games are in.
        list->onEnable();
        return list;
    }
    // A cross-promotion button as the scene builds it: a button with a video player.
    CPButton& cpButton(std::shared_ptr<CPVideoList> list) {
        auto& rt = engine::RectTransform::create("CPButton");
        // Kept inactive while it is put together, so that the button first wakes with its list
        // already set. Added to an active object without one, it logs the list as missing straight
        // away.
        rt.gameObject().setActive(false);
        rt.setSizeDelta({300.0f, 300.0f});
        rt.gameObject().addComponent<engine::Button>();
        rt.gameObject().addComponent<engine::VideoPlayer>();
        auto& button = rt.gameObject().addComponent<CPButton>();
        button._videoList = std::move(list);
        rt.gameObject().setActive(true);
        frame();
        return button;
    }
    // Invokes the click event directly, with no touch or hit test, so the button needs no canvas
    // around it.
    void press(CPButton& button) { button.getComponent<engine::Button>()->onClick().invoke(); }
};

TEST_F(Links, EachSocialButtonOpensItsNetworksAddressFromTheSettings) {
    auto& settings = engine::Settings::global();
    settings.set("social.youtube", "https://youtube.example/studio");
    settings.set("social.facebook", "https://facebook.example/studio");
    settings.set("social.instagram", "https://instagram.example/studio");
    settings.set("social.twitter", "https://twitter.example/studio");
    using Type = LinkToSocial::SOCIAL_TYPE;
    for (const auto& [type, address] : {std::pair{Type::YOUTUBE, "https://youtube.example/studio"},
                                        std::pair{Type::FACEBOOK, "https://facebook.example/studio"},
                                        std::pair{Type::INSTAGRAM, "https://instagram.example/studio"},
                                        std::pair{Type::TWITTER, "https://twitter.example/studio"}}) {
        auto& object = GameObject::create("Social");
        // The type has to be set before the object first runs, because the link picks its address
        // from the settings when it starts.
        object.setActive(false);
        auto& button = object.addComponent<engine::Button>();
        auto& link = object.addComponent<LinkToSocial>();
        link.socialType = type;
        EXPECT_EQ(link.url, "https://youtube.example/studio") << "the YouTube address until it starts";
        object.setActive(true);
        frame();
        // Cleared in each pass, so the comparison below also proves that one press opens exactly
        // one address.
        opened.clear();
        button.onClick().invoke();
        EXPECT_EQ(opened, std::vector<std::string>{address});
    }
}

TEST_F(Links, ASocialAddressThatIsNotWebIsRefusedWithOneLogLine) {
    engine::Settings::global().set("social.facebook", "file:///home/player/.ssh/id_rsa");
    auto& object = GameObject::create("Social");
    object.setActive(false);
    auto& button = object.addComponent<engine::Button>();
    object.addComponent<LinkToSocial>().socialType = LinkToSocial::SOCIAL_TYPE::FACEBOOK;
    object.setActive(true);
    frame();
    // Capturing starts after the first frame, so the single line counted below can come only from
    // the press.
    engine::LogCapture log;
    button.onClick().invoke();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("LinkToSocial: refused"), 1);
}

TEST_F(Links, ThePressOpensTheShownGamesStorePageAndReportsItsName) {
    // The entry without an Android address sits between two good ones, so leaving it out must not
    // make the film and the store page come from different entries.
    CPButton& button = cpButton(listOf({game("Knot Rush", "https://play.example/knot"), game("No Android", ""),
                                        game("Pancake Tower", "https://play.example/pancake")}));
    auto* player = button.getComponent<engine::VideoPlayer>();
    std::set<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        button.shuffleVideo();
        ASSERT_TRUE(player->isPlaying());
        const std::string title = player->clip()->title;
        shown.insert(title);
        opened.clear();
        press(button);
        // The expected address follows from the clip being played, which ties the film on show to
        // the page that opens whatever was drawn.
        const std::string expected = title == "Knot Rush" ? "https://play.example/knot" : "https://play.example/pancake";
        EXPECT_EQ(opened, std::vector<std::string>{expected});
        EXPECT_EQ(eventNames().back(), "CP Click");
        EXPECT_EQ(lastEvent()["parameters"]["game"], title);
        EXPECT_TRUE(lastEvent()["parameters"].contains("retention"));
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Knot Rush", "Pancake Tower"})) << "the entry without an Android address never shows";
}

TEST_F(Links, ComingBackToTheGameAndReopeningTheButtonDrawAnotherFilm) {
    CPButton& one = cpButton(listOf({game("Solo", "https://play.example/solo")}));
    auto* player = one.getComponent<engine::VideoPlayer>();
    for (int i = 0; i < 3; ++i) {
        // Losing and regaining focus is how the test plays leaving the game and coming back to it.
        app->notifyFocus(false);
        app->notifyFocus(true);
        frame();
        EXPECT_EQ(player->clip()->title, "Solo") << "a list of one always shows it";
        EXPECT_LT(player->time(), 0.1f) << "played again from its start";
    }

    std::vector<VideoAndUrl> many;
    for (int i = 0; i < 6; ++i) many.push_back(game("Game " + std::to_string(i), "https://play.example/" + std::to_string(i)));
    CPButton& button = cpButton(listOf(std::move(many)));
    std::set<int> drawn;
    for (int i = 0; i < 20; ++i) {
        app->notifyFocus(false);
        app->notifyFocus(true);
        frame();
        drawn.insert(button.mediaIndex());
    }
    // Twenty returns draw from six films. More than three different indices rules out a draw that
    // sticks or swings between two.
    EXPECT_GT(drawn.size(), 3u) << "a new draw each time the player comes back";
    button.gameObject().setActive(false);
    button.gameObject().setActive(true);
    frame();
}

TEST_F(Links, AListWithNothingToShowHidesTheButtonAndAStoreAddressThatIsNotWebIsRefused) {
    engine::LogCapture log;
    // Two ways to have nothing to show: a list with no entries, and one whose only entry has no
    // Android address.
    for (auto list : {listOf({}), listOf({game("No Android", "")})}) {
        CPButton& button = cpButton(list);
        EXPECT_FALSE(button.gameObject().activeSelf());
        // Called directly on the hidden button. It must cope with having no current game, and it
        // must open nothing, which is checked at the end of the test.
        button.linkToStore();
    }
    // This object is active and has no list set, so the button looks for "VideoList" among the
    // resources, where none is registered.
    GameObject::create("NoList").addComponent<CPButton>();
    EXPECT_EQ(log.count("CPButton: the video list \"VideoList\" is missing"), 1);
    frame();

    // An address of the wrong kind still counts as an address: the button shows, and the refusal
    // comes at the press.
    CPButton& bad = cpButton(listOf({game("Bad", "javascript:alert(1)")}));
    EXPECT_TRUE(bad.gameObject().activeSelf());
    press(bad);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.count("CPButton: refused"), 1);
}

TEST_F(Links, TheVideoListFileIsReadFilteredAndCheckedFieldByField) {
    TempDir dir;
    auto write = [&](const std::string& text) {
        // Each call overwrites the same file. The stream is a temporary that closes at the end of
        // the statement, so the text is on disk before the path is returned.
        std::ofstream(dir / "videolist.json") << text;
        return dir / "videolist.json";
    };
    std::string error;
    // Entry A has an Android address and stays. B has only an iOS one, so it is dropped and the
    // list ends up with one entry.
    ASSERT_TRUE(registerVideoList(write(R"({"list": [
        {"name": "A", "androidUrl": "https://play.example/a",
         "video": {"title": "A", "seconds": 3, "background": "#102030", "drops": [{"color": "#FF0000"}]}},
        {"name": "B", "iosUrl": "https://apps.example/b",
         "video": {"title": "B", "seconds": 3, "background": "#102030", "drops": []}}]})"), error)) << error;
    auto list = engine::Resources::load<CPVideoList>("VideoList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list.size(), 1u);
    EXPECT_EQ(list->getUrl(0), "https://play.example/a");
    // After the filtering index 1 is past the end, and that gives an empty address, not an error.
    EXPECT_EQ(list->getUrl(1), "");
    // The single drop in the file becomes the clip's single colour.
    EXPECT_EQ(list->list[0].videoClip->colors.size(), 1u);

    // A length of 0 is below the 0.5 s minimum. The message has to give the path to the field,
    // with its index, so that a bad entry can be found in a long list.
    EXPECT_FALSE(registerVideoList(write(R"({"list": [{"name": "A", "video": {"title": "A", "seconds": 0,
        "background": "#102030", "drops": []}}]})"), error));
    EXPECT_NE(error.find("list[0].video.seconds: expected 0.5 to 60 seconds"), std::string::npos) << error;
    EXPECT_FALSE(registerVideoList(write(R"({"list": [{"video": {}}]})"), error));
    EXPECT_NE(error.find("list[0].name"), std::string::npos) << error;
    // The list in the assets folder goes through the same checks, so an edit that breaks it fails
    // here.
    EXPECT_TRUE(registerVideoList(std::string(POURTIDE_ASSETS_DIR) + "/videolist.json", error)) << error;
}

} // namespace
