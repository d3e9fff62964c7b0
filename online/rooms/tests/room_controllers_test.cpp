// The room screens' controllers against a scripted server: what each screen shows, what
// it sends, and how failures reach the user.

#include "online/rooms/JoinController.h"
#include "online/rooms/RoomController.h"
#include "online/rooms/RoomDialogController.h"
#include "online/rooms/RoomListController.h"
#include "online/rooms/room_texts.h"
#include "online/rooms/tests/room_test_support.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <set>

namespace quorvy::testing {
namespace {

using namespace quorvy::rooms;

// ---- Texts and lists ----

TEST(RoomTexts, IconAndAccentListsAreCompleteDistinctAndWellFormed) {
    const QVariantList icons = roomIcons();
    ASSERT_EQ(icons.size(), 16);
    EXPECT_EQ(icons.first().toMap().value("key").toString(), "dice");
    EXPECT_EQ(icons.last().toMap().value("key").toString(), "medal");
    // Sets drop duplicates, so a size of 16 after 16 inserts proves that no key and no emoji
    // occurs twice.
    std::set<QString> keys, emoji;
    for (const QVariant& i : icons) {
        keys.insert(i.toMap().value("key").toString());
        emoji.insert(i.toMap().value("emoji").toString());
        // The list and the lookup have to agree, or a picker would show one emoji and the room
        // card another for the same key.
        EXPECT_EQ(roomEmoji(i.toMap().value("key").toString()), i.toMap().value("emoji").toString());
    }
    EXPECT_EQ(keys.size(), 16u);
    EXPECT_EQ(emoji.size(), 16u);
    EXPECT_EQ(roomEmoji("no-such-icon"), QString::fromUtf8("🎲"));
    EXPECT_EQ(roomEmoji(""), QString::fromUtf8("🎲"));

    const QStringList accents = roomAccents();
    ASSERT_EQ(accents.size(), 24);
    EXPECT_EQ(std::set<QString>(accents.begin(), accents.end()).size(), 24u);
    // Lower-case digits only, the same form safeAccent() returns, so a stored accent can be
    // compared with the list as plain text.
    const QRegularExpression hex("^#[0-9a-f]{6}$");
    for (const QString& a : accents) EXPECT_TRUE(hex.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(accents.contains(kDefaultAccent));
    // The first and last positions pin the picker order, which the distinctness check alone would
    // not notice changing.
    EXPECT_EQ(accents.indexOf("#2563eb"), 0);
    EXPECT_EQ(accents.indexOf("#64748b"), 23);

    // Six entries: the "none" choice and the five online games.
    const QVariantList games = defaultGameChoices();
    ASSERT_EQ(games.size(), 6);
    EXPECT_EQ(games[0].toMap().value("name").toString(), "No default game");
    EXPECT_EQ(games[0].toMap().value("id").toString(), "");
    const QStringList order{"tic-tac-toe", "connect-four", "memory-match", "ludo", "chess"};
    // The "none" choice takes index 0, so game i sits at i + 1: order[0], "tic-tac-toe", is
    // compared with games[1].
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(games[i + 1].toMap().value("id").toString(), order[i]);
        // By catalogue name, not by id.
        EXPECT_NE(games[i + 1].toMap().value("name").toString(), order[i]);
    }
}

TEST(RoomTexts, CountsAndPresenceLines) {
    EXPECT_EQ(memberCountText(1), "1 member");
    EXPECT_EQ(memberCountText(0), "0 members");
    EXPECT_EQ(memberCountText(7), "7 members");
    EXPECT_EQ(playersInsideText(1), "1 player inside");
    EXPECT_EQ(playersInsideText(2), "2 players inside");
    EXPECT_EQ(onlineOfTotalText(2, 5), "2 of 5 online");

    // A fixed clock keeps the relative times stable whatever day the test runs.
    const qint64 now = QDateTime::fromString("2027-01-02T12:00:00Z", Qt::ISODate).toMSecsSinceEpoch();
    struct Case {
        QVariantMap member;
        const char* line;
    };
    // Worked against the noon clock: 11:55 the same day is 5 minutes ago, and noon the day before
    // is 24 hours, so "1 day". The numbers after the time are plays then wins, so 4, 3 reads "3/4
    // wins". An unreadable time counts as never seen, and 0 plays leaves the wins part out.
    const Case cases[] = {
        {rosterMember("m1", "A", true), "Online"},
        {rosterMember("m1", "A", false), "Offline"},
        {rosterMember("m1", "A", false, "member", false, "not a time"), "Offline"},
        {rosterMember("m1", "A", false, "member", false, "2027-01-02T11:55:00.000Z"), "Seen 5 minutes ago"},
        {rosterMember("m1", "A", false, "member", false, "2027-01-01T12:00:00Z", 4, 3), "Seen 1 day ago · 3/4 wins"},
        {rosterMember("m1", "A", true, "member", false, QVariant(), 2, 0), "Online · 0/2 wins"},
        {rosterMember("m1", "A", true, "member", false, QVariant(), 0, 0), "Online"},
    };
    for (const auto& c : cases) EXPECT_EQ(presenceLine(c.member, now), c.line);
    // From noon on 2 January to noon on 4 January is 48 hours, hence 2 days.
    EXPECT_EQ(expiresText("2027-01-04T12:00:00Z", now), "Expires in 2 days");
    // 10:00 UTC falls on 5 December in nearly all time zones, so the expected day hardly depends
    // on the machine's zone.
    EXPECT_TRUE(blockedLine("2026-12-05T10:00:00Z", "").startsWith("Blocked 5 Dec 2026"));
    EXPECT_TRUE(blockedLine("2026-12-05T10:00:00Z", "spam").endsWith(" · spam"));
}

TEST(RoomTexts, NameRuleAndAccents) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The length counts after trimming: " a " has three characters but leaves one, so it fails,
    // while "  Family  " passes with its padding.
    const Case cases[] = {{"", false}, {" a ", false}, {"ab", true}, {"  Family  ", true}, {"\t\n", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(roomNameError(c.name).isEmpty(), c.ok) << c.name;
    }
    EXPECT_EQ(roomNameError("x"), "Room name must be at least 2 characters");

    // A valid accent is also lowered in case, and text that is not a "#" with six hex digits gives
    // the default instead of reaching a style as it is.
    EXPECT_EQ(safeAccent("#ABCDEF"), "#abcdef");
    EXPECT_EQ(safeAccent("red; x"), kDefaultAccent);
}

TEST(RoomTexts, WhoMayDoWhat) {
    // viewerAdmin, isViewer, online, challenging -> challenge, remove, block
    struct Case {
        bool admin, self, online, challenging;
        bool challenge, remove, block;
    };
    // Remove and block depend on the viewer being admin and the row being someone else's.
    // Challenge ignores the admin flag and asks for another member who is online while challenging
    // is allowed.
    const Case cases[] = {
        {true, true, true, true, false, false, false},    // never on oneself
        {true, false, true, true, true, true, true},
        {true, false, false, true, false, true, true},    // offline: no challenge
        {false, false, true, true, true, false, false},   // plain member
        {false, false, true, false, false, false, false}, // not live
    };
    for (const auto& c : cases) {
        const MemberActions a = memberActions(c.admin, c.self, c.online, c.challenging);
        EXPECT_EQ(a.challenge, c.challenge);
        EXPECT_EQ(a.remove, c.remove);
        EXPECT_EQ(a.block, c.block);
    }
    EXPECT_TRUE(viewerIsAdmin("admin", false, "", ""));
    // The roster still says "member" here. Being signed in with the account the room names as
    // admin is enough on its own.
    EXPECT_TRUE(viewerIsAdmin("member", true, "u_1", "u_1"));
    EXPECT_FALSE(viewerIsAdmin("member", false, "u_1", "u_1"));  // a guest never by account id
    EXPECT_FALSE(viewerIsAdmin("", true, "", ""));               // no account id matches nothing

    // The setting binds guests alone: with the same room an account may challenge and a guest may
    // not.
    const QJsonObject noGuests{{"settings", QJsonObject{{"allowGuestChallenges", false}}}};
    EXPECT_TRUE(challengingAllowed(true, true, true, noGuests));
    EXPECT_FALSE(challengingAllowed(true, true, false, noGuests));
    EXPECT_TRUE(challengingAllowed(true, true, false, QJsonObject{}));  // unknown counts as on
    // A channel that is not live, or missing access, refuses even a signed-in viewer, whatever the
    // room's settings say.
    EXPECT_FALSE(challengingAllowed(true, false, true, QJsonObject{}));
    EXPECT_FALSE(challengingAllowed(false, true, true, QJsonObject{}));

    // Access is judged before the state, so a "live" state without access still reads as not
    // connected.
    EXPECT_EQ(connectionLabel("live", false), "Not connected");
    EXPECT_EQ(connectionLabel("live", true), "Live");
    EXPECT_EQ(connectionLabel("reconnecting", true), "Reconnecting…");
    EXPECT_EQ(connectionLabel("takenOver", true), "Opened in another tab");
    EXPECT_EQ(connectionLabel("evicted", true), "No longer in this room");
}

// ---- A scripted server for the screens ----

/// Answers by path; the test edits the table between steps.
struct Script {
    // A request with no entry gets a 404 with a message, so a forgotten route shows up as a failed
    // screen and not as a hang.
    QMap<QByteArray, FakeResponse> routes;  // "METHOD path" -> answer
    /// Runs as each request arrives, before it is answered (the program has sent it by then).
    std::function<void(const FakeRequest&)> arriving;
    FakeHttpServer server{[this](const FakeRequest& r) {
        // The hook runs before the route is looked up, so it can act while the request is still
        // open, or even change the answer. Login is settled ahead of the table, so an entry for it
        // there would have no effect.
        if (arriving) arriving(r);
        if (r.path == "/auth/login") return sessionAnswer();
        const QByteArray key = r.method + " " + r.path;
        return routes.contains(key) ? routes.value(key) : failure(404, "Nothing here.");
    }};
    // Keeps the order of arrival and compares the exact path, so "/rooms" does not match
    // "/rooms/r1". Callers that take [0] first wait for something that shows the request was made.
    QList<FakeRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<FakeRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.path == path) out << r;
        return out;
    }
};

// Has no onlineCount, adminUserId or settings. Tests that depend on those add them to a copy, and
// one test relies on adminUserId being absent.
const QJsonObject kSummary{{"id", "r1"}, {"name", "Family night"}, {"code", "ABCD2345"}, {"iconKey", "rocket"},
                           {"accentColor", "#10b981"}, {"isLocked", false}, {"memberCount", 2}, {"role", "admin"}};

template <class F>
bool until(F f) { return QTest::qWaitFor(f, 5000); }

// ---- Room list ----

TEST(RoomListScreen, AnonymousSeesThePitchAndNothingIsRequested) {
    Script s;
    OnlineApp app(s.server);
    RoomListController c;
    EXPECT_EQ(c.status(), "pitch");
    // The absence of a request can only be shown by giving one time to arrive.
    QTest::qWait(50);
    // Only room paths are ruled out, so other start-up requests may still be made.
    for (const auto& r : s.server.requests()) EXPECT_FALSE(r.path.startsWith("/rooms")) << r.path.toStdString();
}

TEST(RoomListScreen, SignedInListsRoomsThenRefreshesEachCardAndKeepsTheSummaryWhenADetailFails) {
    Script s;
    // Two rooms that differ in role and count, so the checks can tell whose data a card shows.
    QJsonObject second = kSummary;
    second["id"] = "r2";
    second["name"] = "Chess club";
    second["role"] = "member";
    second["memberCount"] = 1;
    s.routes["GET /rooms"] = answer(200, QJsonArray{kSummary, second});
    // The detail says 4 members where the list said 2, so "4 members" on the card proves that the
    // detail replaced the summary.
    QJsonObject detail = kSummary;
    detail["memberCount"] = 4;
    detail["onlineCount"] = 2;
    s.routes["GET /rooms/r1"] = answer(200, detail);
    // An HTML error page stands for a detail that fails without any JSON to read.
    s.routes["GET /rooms/r2"] = FakeResponse{500, "<html>down</html>", "text/html"};
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    RoomListController c;
    EXPECT_EQ(c.subtitle(), "Signed in as Sam. Invite friends with a room link and play live.");
    ASSERT_TRUE(until([&] { return c.status() == "ready"; }));
    // Both details have to be requested before the second card is judged, or its "1 member" might
    // just mean that no refresh was tried.
    ASSERT_TRUE(until([&] { return s.sent("GET", "/rooms/r1").size() == 1 && s.sent("GET", "/rooms/r2").size() == 1; }));
    ASSERT_TRUE(until([&] { return c.rooms().value(0).toMap().value("memberText") == "4 members"; }));
    const QVariantMap first = c.rooms()[0].toMap();
    EXPECT_EQ(first.value("onlineText").toString(), "2 online");
    EXPECT_TRUE(first.value("isAdmin").toBool());
    EXPECT_EQ(first.value("emoji").toString(), QString::fromUtf8("🚀"));
    // The failed detail leaves the list's values in place, and one card's failure does not turn
    // the whole screen into an error.
    const QVariantMap kept = c.rooms()[1].toMap();
    EXPECT_EQ(kept.value("memberText").toString(), "1 member");
    EXPECT_FALSE(kept.value("isAdmin").toBool());
    EXPECT_EQ(s.sent("GET", "/rooms")[0].headers.value("authorization"), "Bearer qa_1");
}

TEST(RoomListScreen, AFailedListShowsTheServersWordsOrTheFallbackAndRetryLoadsAgain) {
    struct Case {
        FakeResponse response;
        const char* text;
    };
    // The first answer carries a message, which is shown word for word. The second has none that
    // can be read, so the screen's own text appears.
    const Case cases[] = {
        {failure(503, "The rooms are napping. Try again soon."), "The rooms are napping. Try again soon."},
        {FakeResponse{500, "oops", "text/plain"}, "Could not load your rooms right now."},
    };
    for (const auto& k : cases) {
        Script s;
        s.routes["GET /rooms"] = k.response;
        OnlineApp app(s.server);
        ASSERT_TRUE(app.signIn());
        RoomListController c;
        ASSERT_TRUE(until([&] { return c.status() == "error"; }));
        EXPECT_EQ(c.errorText(), k.text);
        // The route is changed before reload(), so the second read succeeds. An empty list counts
        // as "ready" with a hint, not as an error.
        s.routes["GET /rooms"] = answer(200, QJsonArray{});
        c.reload();
        ASSERT_TRUE(until([&] { return c.status() == "ready"; }));
        EXPECT_TRUE(c.rooms().isEmpty());
        EXPECT_EQ(c.emptyText(), "Create your first room and share the invite link with friends or family.");
    }
}

TEST(RoomListScreen, AGuestSeesTheStoredRoomsRefreshedWithItsRoomToken) {
    Script s;
    QJsonObject detail{{"id", "r9"}, {"name", "Guest room"}, {"memberCount", 5}, {"onlineCount", 1}};
    s.routes["GET /rooms/r9"] = answer(200, detail);
    OnlineApp app(s.server);
    // Gives the app a guest identity with a token for r9, which is the token the request below
    // must carry.
    app.beGuest("r9");
    RoomListController c;
    EXPECT_EQ(c.subtitle(), "Playing as guest Pixel. Create an account to keep your rooms on every device.");
    // No waiting is needed here: a guest's rooms come from the device, so the list is ready before
    // any answer.
    EXPECT_EQ(c.status(), "ready");
    ASSERT_EQ(c.rooms().size(), 1);
    ASSERT_TRUE(until([&] { return c.rooms()[0].toMap().value("memberText") == "5 members"; }));
    // The account's room list is not asked for at all. The guest's card is refreshed through the
    // room's own path with that room's token.
    EXPECT_TRUE(s.sent("GET", "/rooms").isEmpty());
    EXPECT_EQ(s.sent("GET", "/rooms/r9")[0].headers.value("authorization"), "Bearer qg_r9");
    EXPECT_EQ(c.emptyText(), "Ask a friend for their room link to join the fun.");
}

// ---- Room dialog ----

TEST(RoomDialog, ATooShortNameIsRefusedBeforeAnyRequest) {
    Script s;
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    RoomDialogController d;
    // Four characters as typed but one after trimming, so the name is too short.
    d.setName("  x ");
    d.save();
    EXPECT_EQ(d.nameError(), "Room name must be at least 2 characters");
    QTest::qWait(50);
    EXPECT_TRUE(s.sent("POST", "/rooms").isEmpty());
    // The setter cuts to kRoomNameMax, so 60 characters become 40 and a longer name never reaches
    // save().
    d.setName(QString(60, QChar('x')));
    EXPECT_EQ(d.name().size(), 40);
}

TEST(RoomDialog, CreateSendsTheChoicesAndHandsTheRoomBack) {
    Script s;
    QJsonObject created = kSummary;
    created["id"] = "r7";
    s.routes["POST /rooms"] = answer(201, created);
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    RoomDialogController d;
    // A dialog that has not been given a room is in create mode: it starts from the default icon
    // and accent, and there is nothing to delete.
    EXPECT_EQ(d.title(), "Create a room");
    EXPECT_EQ(d.iconKey(), "dice");
    EXPECT_EQ(d.accentColor(), "#6366f1");
    EXPECT_TRUE(d.allowGuestChallenges());
    EXPECT_FALSE(d.showDangerArea());
    QSignalSpy saved(&d, &RoomDialogController::saved);
    d.setName("  Game night ");
    d.setIconKey("cake");
    d.setAccentColor("#f97316");
    d.setDefaultGameId("ludo");
    d.setAllowGuestChallenges(false);
    d.save();
    ASSERT_TRUE(until([&] { return saved.size() == 1; }));
    EXPECT_EQ(saved[0][0].toMap().value("id").toString(), "r7");
    // The whole body is compared, so an extra field would fail too. The name goes out trimmed, and
    // no isLocked is sent when creating.
    const QJsonObject body = bodyOf(s.sent("POST", "/rooms")[0]);
    EXPECT_EQ(body, (QJsonObject{{"name", "Game night"}, {"iconKey", "cake"}, {"accentColor", "#f97316"}, {"defaultGameId", "ludo"},
                                 {"settings", QJsonObject{{"allowGuestChallenges", false}}}}));
}

TEST(RoomDialog, SettingsStartFromTheRoomSendTheLockAndShowAFailureInTheDialog) {
    Script s;
    s.routes["PUT /rooms/r1"] = failure(403, "Only the room admin can change settings.");
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    RoomDialogController d;
    // The dialog takes the room as a map like the one the screen holds, so the test adds the two
    // fields the summary lacks.
    QVariantMap room = kSummary.toVariantMap();
    room.insert("defaultGameId", "chess");
    room.insert("settings", QVariantMap{{"allowGuestChallenges", false}});
    // The second argument says whether the viewer is admin, which decides if the danger area shows
    // and if deleteRoom() acts.
    d.openSettings(room, true);
    EXPECT_EQ(d.title(), "Room settings");
    EXPECT_EQ(d.confirmLabel(), "Save changes");
    EXPECT_TRUE(d.showDangerArea());
    EXPECT_EQ(d.defaultGameId(), "chess");
    EXPECT_FALSE(d.allowGuestChallenges());
    EXPECT_EQ(d.deleteQuestion(), "Delete “Family night” for everyone? This cannot be undone.");
    d.setLocked(true);
    d.setDefaultGameId("");
    d.save();
    // The save is answered later, so the error text is what marks its end. Until then busy()
    // cannot be judged.
    ASSERT_TRUE(until([&] { return !d.errorText().isEmpty(); }));
    EXPECT_EQ(d.errorText(), "Only the room admin can change settings.");
    EXPECT_FALSE(d.busy());
    const QJsonObject body = bodyOf(s.sent("PUT", "/rooms/r1")[0]);
    EXPECT_EQ(body.value("isLocked"), QJsonValue(true));
    // Choosing "no default game" leaves the key out of the body instead of sending an empty id.
    EXPECT_FALSE(body.contains("defaultGameId"));

    // Not an admin: no danger area, and delete does nothing.
    d.openSettings(room, false);
    EXPECT_FALSE(d.showDangerArea());
    d.deleteRoom();
    // Gives a request time to arrive. The guard has to sit in deleteRoom() itself, as the test
    // calls it although the button is hidden.
    QTest::qWait(50);
    EXPECT_TRUE(s.sent("DELETE", "/rooms/r1").isEmpty());
}

TEST(RoomDialog, DeletingToastsAndTellsTheScreen) {
    Script s;
    // An answer with no body still counts as success, so the dialog may not depend on reading JSON
    // from it.
    s.routes["DELETE /rooms/r1"] = FakeResponse{204, {}};
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    RoomDialogController d;
    d.openSettings(kSummary.toVariantMap(), true);
    QSignalSpy deleted(&d, &RoomDialogController::deleted);
    d.deleteRoom();
    ASSERT_TRUE(until([&] { return deleted.size() == 1; }));
    EXPECT_TRUE(app.toasts().contains("Room deleted"));
}

// ---- Join ----

TEST(JoinScreen, PreviewStates) {
    struct Case {
        FakeResponse response;
        const char* status;
        const char* text;
    };
    // A lookup that fails gives "notFound" whatever the HTTP code, with the server's words if
    // there are any. For a room that is found, isLocked alone decides between "locked" and
    // "ready".
    const Case cases[] = {
        {failure(404, "That invite code has expired."), "notFound", "That invite code has expired."},
        {FakeResponse{500, "x", "text/plain"}, "notFound", "This invite link does not match any room."},
        {answer(200, QJsonObject{{"name", "Den"}, {"iconKey", "cake"}, {"accentColor", "#22c55e"}, {"memberCount", 1}, {"isLocked", true}}),
         "locked", ""},
        {answer(200, QJsonObject{{"name", "Den"}, {"iconKey", "cake"}, {"accentColor", "#22c55e"}, {"memberCount", 3}, {"isLocked", false}}),
         "ready", ""},
    };
    for (const auto& k : cases) {
        Script s;
        // The route holds the encoded slash. Sent raw, "AB/CD" would make two path segments, miss
        // this entry and get the 404 text instead.
        s.routes["GET /rooms/code/AB%2FCD"] = k.response;
        OnlineApp app(s.server);
        JoinController j;
        j.setRoomCode("AB/CD");  // a code stays one path segment
        ASSERT_TRUE(until([&] { return j.status() != "finding"; }));
        EXPECT_EQ(j.status(), k.status);
        if (QString(k.status) == "notFound") {
            EXPECT_EQ(j.notFoundText(), k.text);
        }
        // One preview means one request, and it goes out without an authorization header, so a
        // visitor can see the room before having any identity.
        ASSERT_EQ(s.server.requests().size(), 1);
        EXPECT_FALSE(s.server.requests()[0].headers.contains("authorization"));
        if (QString(k.status) == "ready") {
            EXPECT_EQ(j.playersText(), "3 players inside");
        }
        // A locked room still shows its preview, here with the singular form for one member.
        if (QString(k.status) == "locked") {
            EXPECT_EQ(j.playersText(), "1 player inside");
        }
    }
}

const QJsonObject kPreview{{"name", "Den"}, {"iconKey", "cake"}, {"accentColor", "#22c55e"}, {"memberCount", 2}, {"isLocked", false}};

TEST(JoinScreen, SignedInJoinsWithAnEmptyBodyTakesTheAccountsProfileAndReplacesTheEntry) {
    Script s;
    s.routes["GET /rooms/code/ABCD2345"] = answer(200, kPreview);
    s.routes["POST /rooms/code/ABCD2345/join"] = answer(200, QJsonObject{{"status", "joined"}, {"room", QJsonObject{{"id", "r1"}}}});
    // The second argument names the device's starting profile. It differs from the account's
    // "Sam", so the change of profile can be seen at the end.
    OnlineApp app(s.server, "Kid");
    ASSERT_TRUE(app.signIn());
    // Puts the invite address into the history first. Without this step the later check that the
    // address is gone would prove nothing.
    app.router()->navigate("/join/ABCD2345");
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    EXPECT_EQ(j.mode(), "signedIn");
    EXPECT_EQ(j.joiningAsText(), "Joining as Sam");
    j.join();
    ASSERT_TRUE(until([&] { return app.router()->path() == "/rooms/r1"; }));
    const auto sent = s.sent("POST", "/rooms/code/ABCD2345/join");
    ASSERT_EQ(sent.size(), 1);
    // An account sends no name or avatar, since the bearer token already tells the server who is
    // joining.
    EXPECT_EQ(bodyOf(sent[0]), QJsonObject{});
    EXPECT_EQ(sent[0].headers.value("authorization"), "Bearer qa_1");
    // The join page is replaced, not stacked under the room, so going back does not land on an
    // invite already used.
    EXPECT_FALSE(app.router()->history().contains("/join/ABCD2345"));
    // Joining moves the account's name and avatar onto the active profile, while its age group
    // still reads "kid".
    const QVariantMap active = app.store()->activeProfile().toMap();
    EXPECT_EQ(active.value("name").toString(), "Sam");
    EXPECT_EQ(active.value("avatarKey").toString(), "fox");
    EXPECT_EQ(active.value("ageGroup").toString(), "kid");
}

TEST(JoinScreen, AJoinFailureShowsTheServersMessageInTheCard) {
    Script s;
    s.routes["GET /rooms/code/ABCD2345"] = answer(200, kPreview);
    s.routes["POST /rooms/code/ABCD2345/join"] = failure(403, "You cannot join this room.");
    OnlineApp app(s.server);
    ASSERT_TRUE(app.signIn());
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    j.join();
    // The refusal arrives after the preview was "ready", so it is shown inside the card. busy() is
    // cleared, which lets the user try again.
    ASSERT_TRUE(until([&] { return !j.errorText().isEmpty(); }));
    EXPECT_EQ(j.errorText(), "You cannot join this room.");
    EXPECT_FALSE(j.busy());
}

/// A guest-join script: /auth/guest answers, the join answers in turn from `joins`.
struct GuestScript : Script {
    // Used up from the front, one answer for each join request. A join beyond the queue gets a
    // 500, so an unexpected extra request shows as a failure.
    QList<FakeResponse> joins;
    // Both a counter and the source of the token numbers: the first guest session gets "qg_1", the
    // second "qg_2".
    int guestSessions = 0;
    GuestScript() {
        routes["GET /rooms/code/ABCD2345"] = answer(200, kPreview);
    }
};

FakeHttpServer::Handler guestHandler(GuestScript& g) {
    // Holds the script by reference, so the script has to outlive the server. The tests declare it
    // first, which makes it the last to be destroyed.
    return [&g](const FakeRequest& r) {
        if (r.path == "/auth/guest") {
            ++g.guestSessions;
            // Echoes the name and avatar it was sent, so the identity the app stores can be traced
            // back to what the form held.
            const QJsonObject b = bodyOf(r);
            return answer(201, QJsonObject{{"guest", QJsonObject{{"id", "g_7"}, {"displayName", b.value("displayName")}, {"avatarKey", b.value("avatarKey")}}},
                                           {"room", QJsonObject{{"id", "r1"}}},
                                           {"token", QString("qg_%1").arg(g.guestSessions)}});
        }
        // Guest sessions, joins and the reclaim post are matched before the table, so adding
        // routes for them changes nothing.
        if (r.path == "/rooms/code/ABCD2345/join") return g.joins.isEmpty() ? failure(500, "no script") : g.joins.takeFirst();
        if (r.path == "/rooms/r1/reclaim" && r.method == "POST")
            return answer(201, QJsonObject{{"requestId", "rq1"}, {"status", "pending"}});
        const QByteArray key = r.method + " " + r.path;
        return g.routes.contains(key) ? g.routes.value(key) : failure(404, "Nothing here.");
    };
}

TEST(JoinScreen, AGuestJoinsWithItsOwnTokenAndBecomesThatProfile) {
    GuestScript g;
    // The app talks to this server, not to the one inside the script. Requests therefore have to
    // be read from server.requests(), because sent() looks at the script's own server.
    FakeHttpServer server(guestHandler(g));
    g.joins << answer(200, QJsonObject{{"status", "joined"}, {"room", QJsonObject{{"id", "r1"}}}});
    OnlineApp app(server, "Milo");
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    EXPECT_EQ(j.mode(), "guest");
    EXPECT_TRUE(j.pickingProfile());  // the device has a profile
    // Leaves the list of device profiles for the name form, which starts from the active profile's
    // name.
    j.useDifferentName();
    EXPECT_FALSE(j.pickingProfile());
    EXPECT_EQ(j.guestName(), "Milo");  // the active profile's name to start with
    // Padding is typed on purpose: the body below must hold the trimmed name.
    j.setGuestName("  Pixel Ninja ");
    j.setGuestAvatar("robot");
    j.joinAsGuest();
    ASSERT_TRUE(until([&] { return app.router()->path() == "/rooms/r1"; }));
    QList<FakeRequest> joins;
    for (const auto& r : server.requests())
        if (r.path == "/rooms/code/ABCD2345/join") joins << r;
    ASSERT_EQ(joins.size(), 1);
    const QJsonObject body = bodyOf(joins[0]);
    EXPECT_EQ(body.value("displayName").toString(), "Pixel Ninja");
    EXPECT_EQ(body.value("avatarKey").toString(), "robot");
    // A first attempt never claims a taken name by itself. The flag turns true only after the user
    // asks for the reclaim in the dialog.
    EXPECT_EQ(body.value("confirmNameReclaim"), QJsonValue(false));
    // Only the length is fixed here, so the test does not depend on how the key is made.
    EXPECT_EQ(body.value("clientKey").toString().size(), 64);
    // Ties the two steps together: the guest session is made first, and its token then authorizes
    // the join.
    EXPECT_EQ(joins[0].headers.value("authorization"), "Bearer qg_1");
    // The guest identity, the stored room and the active profile are all in place once the join
    // has succeeded and the room has opened.
    EXPECT_EQ(app.store()->authStatus(), "guest");
    EXPECT_EQ(app.store()->guestIdentity().toMap().value("guestId").toString(), "g_7");
    EXPECT_EQ(app.store()->guestRooms().last().toMap().value("id").toString(), "r1");
    const QVariantMap active = app.store()->activeProfile().toMap();
    EXPECT_EQ(active.value("name").toString(), "Pixel Ninja");
    EXPECT_EQ(active.value("avatarKey").toString(), "robot");
    EXPECT_EQ(active.value("ageGroup").toString(), "kid");
}

TEST(JoinScreen, AGuestNameOutsideTheRuleIsRefusedBeforeAnyRequest) {
    GuestScript g;
    FakeHttpServer server(guestHandler(g));
    OnlineApp app(server);
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    j.useDifferentName();
    // Three characters typed, one after trimming, so the rule refuses it.
    j.setGuestName(" a ");
    j.joinAsGuest();
    EXPECT_EQ(j.nameError(), "Name must be at least 2 characters");
    QTest::qWait(50);
    // The name is checked before the first step of joining, so not even a guest session is made
    // for it.
    EXPECT_EQ(g.guestSessions, 0);
}

TEST(JoinScreen, ATakenNameOpensTheDialogAndPickingAnotherReturnsToTheForm) {
    GuestScript g;
    FakeHttpServer server(guestHandler(g));
    // The conflict comes with HTTP 200. The status field in the body, not the code, has to open
    // the dialog.
    g.joins << answer(200, QJsonObject{{"status", "nameConflict"}, {"conflictMemberId", "m_old"}, {"conflictDisplayName", "Sam"}});
    OnlineApp app(server);
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    j.joinAsGuest();  // the chosen profile "Sam"
    ASSERT_TRUE(until([&] { return j.conflictOpen(); }));
    EXPECT_EQ(j.conflictName(), "Sam");
    EXPECT_NE(app.store()->authStatus(), "guest");  // nothing marked yet
    EXPECT_EQ(app.router()->path(), "/");
    // Backing out must also clear busy(), or the form could not be sent again with another name.
    j.closeConflict();
    EXPECT_FALSE(j.conflictOpen());
    EXPECT_FALSE(j.busy());
}

TEST(JoinScreen, ReclaimJoinsWithConfirmationThenAsksForTheNameAndEnters) {
    GuestScript g;
    FakeHttpServer server(guestHandler(g));
    // The queue plays the two joins in order: the first meets the taken name, the second goes
    // through once the reclaim is confirmed.
    g.joins << answer(200, QJsonObject{{"status", "nameConflict"}, {"conflictMemberId", "m_old"}, {"conflictDisplayName", "Sam"}})
            << answer(200, QJsonObject{{"status", "joined"}, {"room", QJsonObject{{"id", "r1"}}}});
    OnlineApp app(server);
    JoinController j;
    j.setRoomCode("ABCD2345");
    ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
    j.joinAsGuest();
    ASSERT_TRUE(until([&] { return j.conflictOpen(); }));
    j.requestReclaim();
    ASSERT_TRUE(until([&] { return app.router()->path() == "/rooms/r1"; }));
    EXPECT_EQ(g.guestSessions, 2);  // a fresh guest session for the reclaim
    QList<FakeRequest> joins, reclaims;
    for (const auto& r : server.requests()) {
        if (r.path == "/rooms/code/ABCD2345/join") joins << r;
        if (r.path == "/rooms/r1/reclaim") reclaims << r;
    }
    ASSERT_EQ(joins.size(), 2);
    // The second join repeats the first with the confirmation set, under the new session's token
    // "qg_2" instead of "qg_1".
    EXPECT_EQ(bodyOf(joins[1]).value("confirmNameReclaim"), QJsonValue(true));
    EXPECT_EQ(joins[1].headers.value("authorization"), "Bearer qg_2");
    ASSERT_EQ(reclaims.size(), 1);
    // The id comes from the first answer's conflictMemberId, so the dialog has to keep it while a
    // new session and a second join run in between.
    EXPECT_EQ(bodyOf(reclaims[0]), (QJsonObject{{"memberId", "m_old"}}));
    // The request is made in the name of the member that just joined, so it carries the same token
    // as the second join.
    EXPECT_EQ(reclaims[0].headers.value("authorization"), "Bearer qg_2");
    EXPECT_EQ(app.store()->authStatus(), "guest");
    EXPECT_FALSE(j.conflictOpen());
}

TEST(JoinScreen, ReclaimThatCannotStartOrFailsSaysSoInTheDialog) {
    struct Case {
        FakeResponse secondJoin;
        const char* text;
    };
    // Two answers succeed as HTTP but cannot be built on: a second conflict, and a join without a
    // room to send the reclaim to. The other two fail outright and show the server's words or the
    // reclaim's own fallback.
    const Case cases[] = {
        {answer(200, QJsonObject{{"status", "nameConflict"}, {"conflictMemberId", "m_old"}}),
         "Could not start the reclaim. Try a different name instead."},
        {answer(200, QJsonObject{{"status", "joined"}}), "Could not start the reclaim. Try a different name instead."},
        {failure(429, "Too many tries. Wait a minute."), "Too many tries. Wait a minute."},
        {FakeResponse{502, "bad", "text/plain"}, "Could not request the name reclaim."},
    };
    for (const auto& k : cases) {
        // Each case needs a fresh script, since the answer queue and the session counter are used
        // up by a run.
        GuestScript g;
        FakeHttpServer server(guestHandler(g));
        g.joins << answer(200, QJsonObject{{"status", "nameConflict"}, {"conflictMemberId", "m_old"}, {"conflictDisplayName", "Sam"}})
                << k.secondJoin;
        OnlineApp app(server);
        JoinController j;
        j.setRoomCode("ABCD2345");
        ASSERT_TRUE(until([&] { return j.status() == "ready"; }));
        j.joinAsGuest();
        ASSERT_TRUE(until([&] { return j.conflictOpen(); }));
        j.requestReclaim();
        ASSERT_TRUE(until([&] { return !j.reclaimError().isEmpty(); }));
        EXPECT_EQ(j.reclaimError(), k.text);
        // The dialog stays open with its error, and no guest is marked and no page changes, so the
        // user can still pick another name.
        EXPECT_TRUE(j.conflictOpen());
        EXPECT_NE(app.store()->authStatus(), "guest");
        EXPECT_EQ(app.router()->path(), "/");
    }
}

// ---- Room screen ----

struct RoomFixture : ::testing::Test {
    Script s;
    std::unique_ptr<OnlineApp> app;
    std::unique_ptr<RoomController> c;
    // Not owned by the fixture. It stays null when the controller takes no channel, and has to be
    // fetched again after the controller swaps channels.
    ScriptedChannel* channel = nullptr;

    void SetUp() override {
        // Comes before any controller is made, so the channel it takes is a scripted one.
        installScriptedChannels();
        // Clears what an earlier test left, so a test that expects no channel cannot see an old
        // one.
        lastChannel() = nullptr;
        QJsonObject room = kSummary;
        // One online out of three, while the roster in goLive() has two online. The header text
        // thus tells which source it was built from.
        room["onlineCount"] = 1;
        room["memberCount"] = 3;
        room["adminUserId"] = "u_1";
        // Guest challenges are off by default here, so a signed-in viewer who may challenge proves
        // that the setting does not bind accounts.
        room["settings"] = QJsonObject{{"allowGuestChallenges", false}};
        s.routes["GET /rooms/r1"] = answer(200, room);
        // One pending and one approved request: only the pending one may become a row. The expiry
        // is 24 hours after the fixture's clock.
        s.routes["GET /rooms/r1/reclaim"] = answer(200, QJsonArray{
            QJsonObject{{"requestId", "q1"}, {"status", "pending"}, {"requesterDisplayName", "Mia"}, {"targetDisplayName", "Mia"},
                        {"expiresAt", "2027-01-03T12:00:00Z"}},
            QJsonObject{{"requestId", "q2"}, {"status", "approved"}, {"requesterDisplayName", "Leo"}, {"targetDisplayName", "Leo"},
                        {"expiresAt", "2027-01-03T12:00:00Z"}}});
        s.routes["GET /rooms/r1/blocks"] = answer(200, QJsonArray{
            QJsonObject{{"memberId", "m9"}, {"displayNameAtBlock", "Rex"}, {"blockedAt", "2026-12-05T10:00:00Z"}, {"reason", QJsonValue()}}});
        app = std::make_unique<OnlineApp>(s.server);
    }
    void TearDown() override {
        // The controller goes first, while the app and the server it works with still exist. The
        // factory is cleared last so that later tests do not get scripted channels.
        c.reset();
        app.reset();
        RoomChannel::setFactory({});
    }
    void open(bool signIn = true) {
        if (signIn) {
            ASSERT_TRUE(app->signIn());
        }
        c = std::make_unique<RoomController>();
        // The clock is set before the room loads, so the first times worked out already use it and
        // not the real date.
        c->setClock([] { return QDateTime::fromString("2027-01-02T12:00:00Z", Qt::ISODate).toMSecsSinceEpoch(); });
        c->setRoomId("r1");
        // The channel is taken during setRoomId(), before the room's answer arrives, so it can be
        // read at once. It is null when the viewer has no access.
        channel = lastChannel();
        ASSERT_TRUE(until([&] { return c->status() == "ready"; }));
    }
    void goLive(const QString& me = "m1", const QString& samsRole = "admin") {
        // The fields are set quietly and announced together by update(), so the controller does
        // not react to a half-filled state.
        channel->stateValue = "live";
        channel->member = me;
        // m2 is online and a guest. m3 is offline, last seen an hour before the clock, with 3
        // plays and 2 wins.
        channel->members = {rosterMember("m1", "Sam", true, samsRole), rosterMember("m2", "Mia", true, "member", true),
                            rosterMember("m3", "Leo", false, "member", false, "2027-01-02T11:00:00Z", 3, 2)};
        channel->update();
    }
    // Looks the member up by id because the rows' order is the controller's business. An id that
    // is not there gives an empty map.
    QVariantMap row(const QString& id) {
        for (const QVariant& m : c->members())
            if (m.toMap().value("memberId") == id) return m.toMap();
        return {};
    }
};

TEST_F(RoomFixture, ALoadFailureShowsTheServersWordsOrTheDefault) {
    struct Case {
        FakeResponse response;
        const char* text;
    };
    const Case cases[] = {{failure(404, "This room does not exist."), "This room does not exist."},
                          {FakeResponse{500, "x", "text/plain"}, "Could not open this room."}};
    ASSERT_TRUE(app->signIn());
    for (const auto& k : cases) {
        s.routes["GET /rooms/r1"] = k.response;
        // A controller of its own for each case, so the error of the first cannot linger into the
        // second.
        RoomController room;
        room.setRoomId("r1");
        ASSERT_TRUE(until([&] { return room.status() == "error"; }));
        EXPECT_EQ(room.errorText(), k.text);
    }
}

TEST_F(RoomFixture, TheHeaderFallsBackToTheRoomsCountsUntilTheRosterArrives) {
    open();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->roomId, "r1");
    // One screen, one hold on the room. A second acquire would need a second release when leaving.
    EXPECT_EQ(channel->acquired, 1);
    EXPECT_EQ(c->connectionLabel(), "Connecting…");
    // There is no roster yet, so the loaded room's onlineCount 1 and memberCount 3 are used.
    EXPECT_EQ(c->onlineText(), "1 of 3 online");
    EXPECT_TRUE(c->members().isEmpty());
    EXPECT_TRUE(c->isAdmin());  // the account is the room's admin
    EXPECT_FALSE(c->canChallenge());  // not live yet
    goLive();
    EXPECT_EQ(c->connectionLabel(), "Live");
    // Now counted from the roster: Sam and Mia are online and Leo is not, so 2 of 3.
    EXPECT_EQ(c->onlineText(), "2 of 3 online");
    EXPECT_TRUE(c->canChallenge());  // signed in: the guest setting does not matter
    EXPECT_EQ(c->shareLink(), "https://play.example/join/ABCD2345");
}

TEST_F(RoomFixture, RowsOfferActionsOnlyOnOthersAndShowPresence) {
    open();
    goLive();
    // The viewer is admin and live, yet its own row offers nothing. One cannot remove, block or
    // challenge oneself.
    const QVariantMap me = row("m1");
    EXPECT_TRUE(me.value("isViewer").toBool());
    EXPECT_FALSE(me.value("hasActions").toBool());
    const QVariantMap mia = row("m2");
    EXPECT_TRUE(mia.value("canRemove").toBool());
    EXPECT_TRUE(mia.value("canBlock").toBool());
    EXPECT_TRUE(mia.value("canChallenge").toBool());
    EXPECT_TRUE(mia.value("isGuest").toBool());
    EXPECT_EQ(mia.value("line").toString(), "Online");
    const QVariantMap leo = row("m3");
    // Leo can still be removed or blocked while offline, but a challenge needs someone there to
    // answer it.
    EXPECT_FALSE(leo.value("canChallenge").toBool());
    EXPECT_EQ(leo.value("line").toString(), "Seen 1 hour ago · 2/3 wins");

    // A plain member sees no admin actions; a live room name replaces the loaded one.
    channel->members[0] = rosterMember("m1", "Sam", true, "member");
    // The live room holds just an id and a name, which is enough for the name to win over the
    // loaded "Family night".
    channel->room = QJsonObject{{"id", "r1"}, {"name", "Renamed live"}};
    channel->update();
    EXPECT_EQ(c->roomName(), "Renamed live");
}

TEST_F(RoomFixture, RemoveAndBlockCallTheServerAndToast) {
    s.routes["DELETE /rooms/r1/members/m2"] = FakeResponse{204, {}};
    s.routes["POST /rooms/r1/blocks"] = answer(201, QJsonObject{{"memberId", "m3"}});
    open();
    goLive();
    // The server's answer has no body, so the name in the toast has to come from the roster.
    c->removeMember("m2");
    ASSERT_TRUE(until([&] { return app->toasts().contains("Mia was removed from the room"); }));
    c->blockMember("m3");
    ASSERT_TRUE(until([&] { return app->toasts().contains("Leo is now blocked from this room"); }));
    EXPECT_EQ(bodyOf(s.sent("POST", "/rooms/r1/blocks")[0]), (QJsonObject{{"memberId", "m3"}}));  // no reason
    // Never on oneself.
    c->removeMember("m1");
    c->blockMember("m1");
    // Gives a wrongly sent request time to arrive before its absence is checked.
    QTest::qWait(50);
    EXPECT_TRUE(s.sent("DELETE", "/rooms/r1/members/m1").isEmpty());
    // Still the single request for m3, so blocking oneself added none.
    EXPECT_EQ(s.sent("POST", "/rooms/r1/blocks").size(), 1);

    // The scripted roster changes only when a test edits it, so Mia is still listed and can be
    // removed a second time, now against a refusal.
    s.routes["DELETE /rooms/r1/members/m2"] = failure(409, "Mia is in a match right now.");
    c->removeMember("m2");
    ASSERT_TRUE(until([&] { return app->toasts().contains("Mia is in a match right now."); }));
}

TEST_F(RoomFixture, PendingReclaimsAndBlocksForTheAdmin) {
    s.routes["POST /rooms/r1/reclaim/q1/approve"] = FakeResponse{500, "x", "text/plain"};
    s.routes["DELETE /rooms/r1/blocks/m9"] = FakeResponse{204, {}};
    open();
    goLive();
    // blocksLoaded() tells a list that is still on its way from one that is empty. The single
    // reclaim shows that the approved q2 was filtered out.
    ASSERT_TRUE(until([&] { return c->reclaims().size() == 1 && c->blocksLoaded(); }));
    const QVariantMap r = c->reclaims()[0].toMap();
    EXPECT_EQ(r.value("text").toString(), "Mia wants to reclaim “Mia”");
    // From noon on 2 January to noon on 3 January is 24 hours, hence 1 day.
    EXPECT_EQ(r.value("expires").toString(), "Expires in 1 day");
    ASSERT_EQ(c->blocks().size(), 1);
    EXPECT_EQ(c->blocks()[0].toMap().value("line").toString(), "Blocked 5 Dec 2026");

    c->approveReclaim("q1");
    ASSERT_TRUE(until([&] { return app->toasts().contains("Could not update this request."); }));
    EXPECT_EQ(c->reclaims().size(), 1);  // kept on failure
    // The list route still reports q1 as pending, so the row goes because of this approval and not
    // because of a fresh read.
    s.routes["POST /rooms/r1/reclaim/q1/approve"] = answer(200, QJsonObject{{"status", "approved"}});
    c->approveReclaim("q1");
    ASSERT_TRUE(until([&] { return c->reclaims().isEmpty(); }));

    // The blocks route still lists m9 as well, so the row is taken away by the successful unblock
    // itself.
    c->unblockMember("m9");
    ASSERT_TRUE(until([&] { return c->blocks().isEmpty(); }));
}

/// A reclaim request record as the server sends it.
QJsonObject reclaimRecord(const QString& id, const QString& status, const QString& requester, const QString& target,
                          const QString& requesterId = "m7", const QString& targetId = "m8") {
    // The default ids are in no roster of these tests, so a member leaving touches a request only
    // when the test names that member. The expiry is 48 hours after the fixture's clock.
    return {{"requestId", id}, {"status", status}, {"requesterDisplayName", requester}, {"targetDisplayName", target},
            {"expiresAt", "2027-01-04T12:00:00Z"}, {"requesterMemberId", requesterId}, {"targetMemberId", targetId}};
}

// Keeps the order of the rows, so one comparison checks both what is shown and where.
QStringList reclaimTexts(const RoomController& c) {
    QStringList out;
    for (const QVariant& r : c.reclaims()) out << r.toMap().value("text").toString();
    return out;
}

TEST_F(RoomFixture, ReclaimRequestsAppearAndGoLiveWithoutOpeningTheRoomAgain) {
    open();
    goLive();
    ASSERT_TRUE(until([&] { return reclaimTexts(*c) == QStringList{"Mia wants to reclaim “Mia”"}; }));
    // Taken after the first load, as the baseline for showing that the changes below come from
    // channel events alone.
    const int listReads = s.sent("GET", "/rooms/r1/reclaim").size();

    // A guest asks for "Bob": the admin's screen shows it at once, below the older one.
    emit channel->reclaimChanged(reclaimRecord("q3", "pending", "Bob 2", "Bob"));
    EXPECT_EQ(reclaimTexts(*c), (QStringList{"Mia wants to reclaim “Mia”", "Bob 2 wants to reclaim “Bob”"}));
    EXPECT_EQ(c->reclaims()[1].toMap().value("expires").toString(), "Expires in 2 days");
    EXPECT_EQ(c->reclaims()[1].toMap().value("requestId").toString(), "q3");
    emit channel->reclaimChanged(reclaimRecord("q3", "pending", "Bob 2", "Bob"));  // heard twice: still one row
    EXPECT_EQ(c->reclaims().size(), 2);

    // Settled elsewhere (by the name's holder, or the admin in another window): the row goes.
    emit channel->reclaimChanged(reclaimRecord("q3", "rejected", "Bob 2", "Bob"));
    // A status other than pending removes the row with that requestId and leaves the others where
    // they were.
    EXPECT_EQ(reclaimTexts(*c), QStringList{"Mia wants to reclaim “Mia”"});
    // Hearing about a request that is already gone must change nothing, neither bringing it back
    // nor taking another row away.
    emit channel->reclaimChanged(reclaimRecord("q3", "rejected", "Bob 2", "Bob"));
    EXPECT_EQ(c->reclaims().size(), 1);

    // A requester who leaves takes their request along; other members' leaving changes nothing.
    emit channel->reclaimChanged(reclaimRecord("q4", "pending", "Ana 2", "Ana", "m5", "m6"));
    ASSERT_EQ(c->reclaims().size(), 2);
    // m9 is neither the requester nor the target of any request shown.
    emit channel->memberGone("m9");
    EXPECT_EQ(c->reclaims().size(), 2);
    // m6 is the targetMemberId of q4, and m5 the one who asked: the row also goes when the member
    // whose name is wanted leaves.
    emit channel->memberGone("m6");
    EXPECT_EQ(reclaimTexts(*c), QStringList{"Mia wants to reclaim “Mia”"});

    // None of that asked the server again.
    EXPECT_EQ(s.sent("GET", "/rooms/r1/reclaim").size(), listReads);

    // After the 48 hours a request no longer shows.
    emit channel->reclaimChanged(reclaimRecord("q5", "pending", "Leo 2", "Leo"));
    ASSERT_EQ(c->reclaims().size(), 2);
    // The new time is past both expiries, q1's at noon on 3 January and q5's at noon on 4 January.
    c->setClock([] { return QDateTime::fromString("2027-01-05T00:00:00Z", Qt::ISODate).toMSecsSinceEpoch(); });
    // An already approved request adds no row. The event serves to make the controller go over its
    // list with the new clock, which drops both expired rows.
    emit channel->reclaimChanged(reclaimRecord("q6", "approved", "Zoe 2", "Zoe"));
    EXPECT_TRUE(c->reclaims().isEmpty());
}

TEST_F(RoomFixture, ARoomStateAfterAReconnectReadsTheRequestsAgainKeepingWhatIsHeardMeanwhile) {
    open();
    goLive();
    ASSERT_TRUE(until([&] { return c->reclaims().size() == 1; }));

    // While the channel was down a request came and Mia's was settled. The fresh room state reads
    // the list again; as that read is under way, the room hears a new request and Mia's approval
    // (the list it gets back was made before those).
    s.routes["GET /rooms/r1/reclaim"] = answer(200, QJsonArray{reclaimRecord("q1", "pending", "Mia", "Mia"),
                                                               reclaimRecord("q7", "pending", "Kai 2", "Kai")});
    bool heard = false;
    s.arriving = [&](const FakeRequest& r) {
        // Acts once, on the reclaim list's path, so a further read of the list would not send the
        // events again.
        if (r.path != "/rooms/r1/reclaim" || heard) return;
        heard = true;
        // Sent while the read is still open, so both events reach the controller before the older
        // list does.
        emit channel->reclaimChanged(reclaimRecord("q1", "approved", "Mia", "Mia"));
        emit channel->reclaimChanged(reclaimRecord("q8", "pending", "Ivy 2", "Ivy"));
    };
    emit channel->resynced();
    // Waiting for two rows led by q7 avoids stopping early at q1 and q8. The result is the list's
    // q1 and q7, less q1 which was heard approved, plus q8 which the list lacked.
    ASSERT_TRUE(until([&] { return heard && c->reclaims().size() == 2 && c->reclaims()[0].toMap().value("requestId") == "q7"; }));
    EXPECT_EQ(reclaimTexts(*c), (QStringList{"Kai 2 wants to reclaim “Kai”", "Ivy 2 wants to reclaim “Ivy”"}));
}

TEST_F(RoomFixture, APlainMemberSeesItsOwnRequestGoWhenTheAdminSettlesIt) {
    // With role "member", no adminUserId and a plain roster entry, none of the ways to count as
    // admin applies.
    QJsonObject member = kSummary;
    member["role"] = "member";
    s.routes["GET /rooms/r1"] = answer(200, member);
    // An empty list makes sure that the row seen below came through the channel.
    s.routes["GET /rooms/r1/reclaim"] = answer(200, QJsonArray{});
    open();
    goLive("m1", "member");
    EXPECT_FALSE(c->isAdmin());
    emit channel->reclaimChanged(reclaimRecord("q3", "pending", "Bob 2", "Bob"));
    ASSERT_TRUE(until([&] { return reclaimTexts(*c) == QStringList{"Bob 2 wants to reclaim “Bob”"}; }));
    emit channel->reclaimChanged(reclaimRecord("q3", "approved", "Bob 2", "Bob"));
    EXPECT_TRUE(c->reclaims().isEmpty());
    // Buttons of a plain member do nothing.
    emit channel->reclaimChanged(reclaimRecord("q9", "pending", "Bob 3", "Bob"));
    // The row is visible to its requester, but approving is refused in the controller itself,
    // before any request is made.
    c->approveReclaim("q9");
    QTest::qWait(50);
    EXPECT_TRUE(s.sent("POST", "/rooms/r1/reclaim/q9/approve").isEmpty());
}

TEST_F(RoomFixture, APlainMemberNeverLoadsTheBlocks) {
    QJsonObject member = kSummary;  // no adminUserId
    member["role"] = "member";
    s.routes["GET /rooms/r1"] = answer(200, member);
    open();
    goLive("m1", "member");
    // The room is live by now, so a read of the blocks, had one been started, would have had time
    // to arrive.
    QTest::qWait(100);
    EXPECT_FALSE(c->isAdmin());
    EXPECT_TRUE(s.sent("GET", "/rooms/r1/blocks").isEmpty());
}

TEST_F(RoomFixture, BannersForATakenOverOrEvictedChannel) {
    open();
    goLive();
    EXPECT_EQ(c->banner(), "none");
    channel->stateValue = "takenOver";
    channel->update();
    EXPECT_EQ(c->banner(), "takenOver");
    EXPECT_EQ(c->connectionLabel(), "Opened in another tab");
    // The counts run on across channels, so a copy is kept and the differences are compared.
    const ChannelLog before = channelLog();
    // Taking the room back gives up the old channel and acquires a new one, hence one more of
    // each.
    c->useThisTab();
    EXPECT_EQ(channelLog().released, before.released + 1);
    EXPECT_EQ(channelLog().acquired, before.acquired + 1);
    ASSERT_NE(lastChannel(), nullptr);
    // The controller now listens to the new channel. Updates sent through the old pointer would no
    // longer reach the screen.
    channel = lastChannel();
    EXPECT_EQ(c->banner(), "none");

    channel->stateValue = "evicted";
    channel->update();
    EXPECT_EQ(c->banner(), "evicted");
    // Without a reason from the server the screen uses its own sentence. The reason set below then
    // replaces it while the banner stays.
    EXPECT_EQ(c->evictionText(), "You cannot play here anymore. Head back to your rooms to keep playing.");
    channel->reason = "This room was deleted.";
    channel->update();
    EXPECT_EQ(c->evictionText(), "This room was deleted.");
}

TEST_F(RoomFixture, AGuestWithoutThisRoomsTokenSeesTheRoomNotConnected) {
    // The token belongs to another room, so it gives no access to r1 although the viewer is a
    // guest.
    app->beGuest("other-room");
    open(false);
    EXPECT_EQ(channel, nullptr);  // no channel taken
    EXPECT_FALSE(c->hasAccess());
    EXPECT_EQ(c->connectionLabel(), "Not connected");
    EXPECT_FALSE(c->canChallenge());
    // The room itself still loads and shows its counts, so missing access limits what can be done
    // and not what is seen.
    EXPECT_EQ(c->onlineText(), "1 of 3 online");
}

TEST_F(RoomFixture, AGuestWithTheTokenMayChallengeOnlyWhenTheRoomAllowsIt) {
    app->beGuest("r1");
    open(false);
    ASSERT_NE(channel, nullptr);
    // The viewer is now m2, a plain member in the roster, so neither role nor account makes it
    // admin.
    goLive("m2");
    EXPECT_FALSE(c->isAdmin());
    EXPECT_FALSE(c->canChallenge());  // allowGuestChallenges is off
    // The live room's settings win over the loaded ones, so the admin's change reaches a guest
    // without loading the room again.
    channel->room = QJsonObject{{"id", "r1"}, {"settings", QJsonObject{{"allowGuestChallenges", true}}}};
    channel->update();
    EXPECT_TRUE(c->canChallenge());
    EXPECT_EQ(s.sent("GET", "/rooms/r1")[0].headers.value("authorization"), "Bearer qg_r1");
}

TEST_F(RoomFixture, AGuestLeavingDropsItsTokenAndTheRoomThenGoesToTheList) {
    s.routes["POST /rooms/r1/leave"] = FakeResponse{204, {}};
    app->beGuest("r1");
    open(false);
    // Read after the room is open, so just the release caused by leaving is counted.
    const int releasedBefore = channelLog().released;
    c->leave();
    // Going to the list marks the end of leaving: the token, the stored room and the channel's
    // hold have been given up by then.
    ASSERT_TRUE(until([&] { return app->router()->path() == "/rooms"; }));
    EXPECT_TRUE(app->guest()->getRoomToken("r1").isEmpty());
    EXPECT_TRUE(app->store()->guestRooms().isEmpty());
    EXPECT_EQ(channelLog().released, releasedBefore + 1);
}

TEST_F(RoomFixture, ALeaveFailureIsToastedAndNothingChanges) {
    s.routes["POST /rooms/r1/leave"] = failure(409, "The admin cannot leave the room.");
    app->beGuest("r1");
    open(false);
    c->leave();
    ASSERT_TRUE(until([&] { return app->toasts().contains("The admin cannot leave the room."); }));
    // The token is dropped only once the server has agreed. Losing it after a refusal would lock
    // the guest out of a room it is still in.
    EXPECT_FALSE(app->guest()->getRoomToken("r1").isEmpty());
    EXPECT_NE(app->router()->path(), "/rooms");
}

TEST_F(RoomFixture, CopyLinkWritesTheClipboardAndSaysCopied) {
    open();
    c->copyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://play.example/join/ABCD2345");
    EXPECT_TRUE(c->copied());
}

TEST_F(RoomFixture, SettingsSavedMergeIntoTheShownRoom) {
    open();
    // Just the changed fields are handed over. The room's code is not among them and must survive,
    // since the invite link is built from it.
    c->roomSaved({{"name", "New name"}, {"isLocked", true}});
    EXPECT_EQ(c->roomName(), "New name");
    EXPECT_TRUE(c->isLocked());
    EXPECT_EQ(c->room().value("code").toString(), "ABCD2345");
}

}  // namespace
}  // namespace quorvy::testing
