// The room service against the scripted HTTP server: every request's method, path (with
// ids and codes percent-encoded), token and body, and how answers of the wrong shape fail.

#include "online/AjaxService.h"
#include "online/RoomService.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace quorvy::testing {
namespace {

// A room id and a member id that would step onto another endpoint if they were not encoded.
const QString kRoom = QStringLiteral("../rooms/42?x=1");
// The path segment expected for kRoom: each slash becomes %2F, the question mark %3F and the
// equals sign %3D, while the dots stay because they are unreserved. Encoded this way the whole id
// is one segment, so "/rooms/" plus it can't climb to another endpoint or start a query.
const QByteArray kRoomSeg = "..%2Frooms%2F42%3Fx%3D1";
const QString kMember = QStringLiteral("m/7");
const QByteArray kMemberSeg = "m%2F7";

// One row of the request table: a call to start, and what the server must then have received. Each
// row is run twice, once with an access token and once without, so it holds two expected
// Authorization values. Rows are filled by position, so the order of the fields matters.
struct Call {
    const char* name;
    // Starts the request. The result type is erased to void so that methods with different answers
    // fit in one vector; the test checks only whether the call succeeds and what it sent.
    std::function<QFuture<void>(RoomService&)> run;
    QByteArray method;
    QByteArray path;
    QByteArray signedIn;  ///< Authorization when an access token is held
    // Empty where no Authorization may be sent: the call names no room, or names a room whose
    // token the guest does not hold.
    QByteArray guest;     ///< Authorization for a guest holding this room's token
    QByteArray body;      ///< the JSON body sent, compact; empty: none
    // What the server replies with status 200. An empty value makes it reply 204 without a body
    // instead. Rows for list calls must give "[]", since an object in place of a list makes the
    // call fail.
    QByteArray answer = "{}";
};

// Drops a future's value but keeps its outcome: when f fails, the continuation is skipped and the
// exception passes to the returned future, which is how apiErrorOf can still read it. Methods that
// already return QFuture<void> are used directly, because const T& can't be formed for void.
template <class T>
QFuture<void> done(QFuture<T> f) {
    return f.then([](const T&) {});
}

TEST(RoomServiceTest, EveryRequestGoesToItsEncodedPathWithTheRightTokenAndBody) {
    const QByteArray room = "/rooms/" + kRoomSeg;
    const QByteArray acc = "Bearer qa_acc", guest = "Bearer qg_room";
    RoomDraft draft;
    // The outer spaces are there to be trimmed: the expected bodies carry "Family night".
    draft.name = QStringLiteral("  Family night  ");
    draft.iconKey = QStringLiteral("rocket");
    draft.accentColor = QStringLiteral("#ef4444");
    RoomDraft update = draft;
    update.defaultGameId = QStringLiteral("chess");
    update.allowGuestChallenges = false;
    update.isLocked = true;

    // Expected bodies are compact JSON with the keys in alphabetical order, because QJsonObject
    // keeps its keys sorted. A body of "{}" differs from an empty one: the account's join must
    // send an empty object, whereas a blank field means that no body goes out.
    const std::vector<Call> calls = {
        {"createRoom", [&](RoomService& s) { return done(s.createRoom(draft)); }, "POST", "/rooms", acc, "",
         R"({"accentColor":"#ef4444","iconKey":"rocket","name":"Family night","settings":{"allowGuestChallenges":true}})"},
        {"listRooms", [](RoomService& s) { return done(s.listRooms()); }, "GET", "/rooms", acc, "", "", "[]"},
        {"getRoom", [](RoomService& s) { return done(s.getRoom(kRoom)); }, "GET", room, acc, guest, ""},
        {"updateRoom", [&](RoomService& s) { return done(s.updateRoom(kRoom, update)); }, "PUT", room, acc, guest,
         R"({"accentColor":"#ef4444","defaultGameId":"chess","iconKey":"rocket","isLocked":true,"name":"Family night","settings":{"allowGuestChallenges":false}})"},
        {"deleteRoom", [](RoomService& s) { return s.deleteRoom(kRoom); }, "DELETE", room, acc, guest, "", ""},
        {"previewByCode", [](RoomService& s) { return done(s.previewByCode("AB/../C")); }, "GET", "/rooms/code/AB%2F..%2FC",
         "", "", ""},
        {"joinByCode (account)", [](RoomService& s) { return done(s.joinByCode("ABC123")); }, "POST",
         "/rooms/code/ABC123/join", acc, "", "{}", R"({"status":"joined","room":{"id":"r"}})"},
        {"joinByCode (guest)",
         [](RoomService& s) {
             // A token passed explicitly wins in both passes, even over the access token of a
             // signed-in user, so the two expected headers are the same.
             return done(s.joinByCode("ABC 12", RoomService::guestJoinBody(" Pixel ", "cat", "k", true), "qg_explicit"));
         },
         "POST", "/rooms/code/ABC%2012/join", "Bearer qg_explicit", "Bearer qg_explicit",
         R"({"avatarKey":"cat","clientKey":"k","confirmNameReclaim":true,"displayName":"Pixel"})",
         R"({"status":"nameConflict","conflictMemberId":"m1","conflictDisplayName":"Pixel"})"},
        {"leaveRoom", [](RoomService& s) { return s.leaveRoom(kRoom); }, "POST", room + "/leave", acc, guest, "", ""},
        {"getMembers", [](RoomService& s) { return done(s.getMembers(kRoom)); }, "GET", room + "/members", acc, guest, "",
         "[]"},
        {"removeMember", [](RoomService& s) { return s.removeMember(kRoom, kMember); }, "DELETE",
         room + "/members/" + kMemberSeg, acc, guest, "", ""},
        {"listBlocks", [](RoomService& s) { return done(s.listBlocks(kRoom)); }, "GET", room + "/blocks", acc, guest, "",
         "[]"},
        {"blockMember", [](RoomService& s) { return done(s.blockMember(kRoom, kMember)); }, "POST", room + "/blocks", acc,
         guest, R"({"memberId":"m/7"})"},
        {"blockMember (reason)", [](RoomService& s) { return done(s.blockMember(kRoom, kMember, " rude ")); }, "POST",
         room + "/blocks", acc, guest, R"({"memberId":"m/7","reason":"rude"})"},
        {"unblockMember", [](RoomService& s) { return s.unblockMember(kRoom, kMember); }, "DELETE",
         room + "/blocks/" + kMemberSeg, acc, guest, "", ""},
        {"listReclaims", [](RoomService& s) { return done(s.listReclaims(kRoom)); }, "GET", room + "/reclaim", acc, guest,
         "", "[]"},
        {"createReclaim", [](RoomService& s) { return done(s.createReclaim(kRoom, kMember)); }, "POST", room + "/reclaim",
         acc, guest, R"({"memberId":"m/7"})"},
        {"approveReclaim", [](RoomService& s) { return done(s.approveReclaim(kRoom, "q 1")); }, "POST",
         room + "/reclaim/q%201/approve", acc, guest, ""},
        {"rejectReclaim", [](RoomService& s) { return done(s.rejectReclaim(kRoom, "..")); }, "POST",
         room + "/reclaim/%252E%252E/reject", acc, guest, ""},
        {"getRoomResults", [](RoomService& s) { return done(s.getRoomResults(kRoom)); }, "GET", room + "/results", acc,
         guest, ""},
        {"getMyResults", [](RoomService& s) { return done(s.getMyResults()); }, "GET", "/results/me", acc, "", "", "[]"},
        {"getLeaderboard", [](RoomService& s) { return done(s.getLeaderboard(kRoom)); }, "GET",
         "/results/leaderboard?roomId=..%2Frooms%2F42%3Fx%3D1", acc, guest, "", "[]"},
        {"getLeaderboard (game)", [](RoomService& s) { return done(s.getLeaderboard("r1", "tic-tac-toe&x")); }, "GET",
         "/results/leaderboard?roomId=r1&gameId=tic-tac-toe%26x", acc, "", "", "[]"},
    };

    // The guest token for kRoom can be resolved in both passes. The signed-in pass therefore also
    // shows that the access token takes precedence over it, and the second pass that the guest
    // token is used once the access token is empty.
    for (const bool signedIn : {true, false}) {
        for (const auto& c : calls) {
            // A fresh server for each row and pass, so that its request list holds this call
            // alone.
            FakeHttpServer server([&](const FakeRequest&) {
                return c.answer.isEmpty() ? FakeResponse{204, {}} : FakeResponse{200, c.answer};
            });
            auto ajax = std::make_shared<AjaxService>(std::make_shared<MessageService>(true), server.baseUrl());
            ajax->setAuthTokenBridge(
                {[signedIn] { return signedIn ? QStringLiteral("qa_acc") : QString(); },
                 [] { return QtFuture::makeReadyFuture(QString()); }});
            // Only kRoom has a guest token. The leaderboard row for "r1" relies on this: as a
            // guest it must go out with no Authorization.
            ajax->setGuestTokenResolver([](const QString& r) { return r == kRoom ? QStringLiteral("qg_room") : QString(); });
            RoomService rooms(ajax, QStringLiteral("https://play.example/"));
            auto f = c.run(rooms);
            ASSERT_TRUE(waitFor(f)) << c.name;
            EXPECT_EQ(endingOf(f), Ending::Value) << c.name;
            // Exactly one request: a repeated or extra one fails here. It has to be an ASSERT,
            // since first() below needs a non-empty list.
            ASSERT_EQ(server.requests().size(), 1) << c.name;
            const FakeRequest& r = server.requests().first();
            EXPECT_EQ(r.method, c.method) << c.name;
            EXPECT_EQ(r.path, c.path) << c.name;
            EXPECT_EQ(r.headers.value("authorization"), signedIn ? c.signedIn : c.guest)
                << c.name << (signedIn ? " signed in" : " as a guest");
            // The body is parsed and written again in compact form, so spacing and key order on
            // the wire don't matter. A request without a body is kept apart as an empty array.
            const QByteArray body =
                r.body.isEmpty() ? QByteArray() : QJsonDocument::fromJson(r.body).toJson(QJsonDocument::Compact);
            EXPECT_EQ(body, c.body) << c.name;
        }
    }
}

TEST(RoomServiceTest, AnswersOfTheWrongShapeFailAsServerErrors) {
    // The exact match comes first and the prefix second. The join path also starts with
    // "/rooms/code/", so joinByCode gets the array too, and "/rooms/r1" falls through to the 204.
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/rooms") return FakeResponse{200, R"({"rooms":[]})"};  // not a list
        if (r.path.startsWith("/rooms/code/")) return FakeResponse{200, "[]"};  // not an object
        return FakeResponse{204, {}};                                         // no room at all
    });
    auto ajax = std::make_shared<AjaxService>(std::make_shared<MessageService>(true), server.baseUrl());
    RoomService rooms(ajax);
    // All four requests are started before the first is awaited; each future is then checked on
    // its own, so the order of the answers is irrelevant.
    const std::vector<std::pair<const char*, QFuture<void>>> futures = {
        {"listRooms", done(rooms.listRooms())},
        {"previewByCode", done(rooms.previewByCode("ABC123"))},
        {"joinByCode", done(rooms.joinByCode("ABC123"))},
        {"getRoom", done(rooms.getRoom("r1"))},
    };
    for (const auto& [name, f] : futures) {
        ASSERT_TRUE(waitFor(f)) << name;
        const auto error = apiErrorOf(f);
        ASSERT_TRUE(error) << name;
        // The HTTP status was a success in every case, so the error comes from checking the
        // answer's shape, and the user gets the default text.
        EXPECT_EQ(error->statusFlag(), "SERVER_ERROR") << name;
        EXPECT_EQ(error->message(), ApiError::defaultText()) << name;
    }
}

TEST(RoomServiceTest, JoinAnswersShareLinksAndTheRoomCatalogue) {
    const JoinAnswer conflict = JoinAnswer::fromJson(
        QJsonDocument::fromJson(R"({"status":"nameConflict","conflictMemberId":"m1","conflictDisplayName":"Pixel"})").object());
    EXPECT_TRUE(conflict.isNameConflict());
    EXPECT_EQ(conflict.conflictMemberId, "m1");
    // A name conflict carries no room, so the id is empty rather than an error.
    EXPECT_TRUE(conflict.roomId().isEmpty());
    const JoinAnswer joined = JoinAnswer::fromJson(QJsonDocument::fromJson(R"({"status":"joined","room":{"id":"r9"}})").object());
    EXPECT_FALSE(joined.isNameConflict());
    EXPECT_EQ(joined.roomId(), "r9");

    auto ajax = std::make_shared<AjaxService>(std::make_shared<MessageService>(true), QString());
    // The leading space and both trailing slashes are removed from the base, leaving exactly one
    // slash before "join".
    EXPECT_EQ(RoomService(ajax, " https://play.example// ").shareLink("ABC123"), "https://play.example/join/ABC123");
    EXPECT_EQ(RoomService(ajax, "https://play.example").shareLink("A/B"), "https://play.example/join/A%2FB");
    // Without a share base the link is just the path.
    EXPECT_EQ(RoomService(ajax).shareLink("ABC123"), "/join/ABC123");

    // The pickers: 16 distinct icons starting with the default, 24 distinct "#rrggbb" accents.
    EXPECT_EQ(RoomService::iconKeys().size(), 16);
    // A set drops duplicates, so an unchanged size proves the keys distinct. begin() and end()
    // come from separate calls, which is valid only if iconKeys() returns a reference to one and
    // the same list.
    EXPECT_EQ(QSet<QString>(RoomService::iconKeys().begin(), RoomService::iconKeys().end()).size(), 16);
    EXPECT_EQ(RoomService::iconKeys().front(), RoomDraft().iconKey);
    EXPECT_EQ(RoomService::iconEmoji("rocket"), QStringLiteral("🚀"));
    EXPECT_EQ(RoomService::iconEmoji("medal"), QStringLiteral("🏅"));
    // An unknown key gets a fallback emoji instead of an empty string.
    EXPECT_EQ(RoomService::iconEmoji("no-such-icon"), QStringLiteral("🎲"));
    QSet<QString> emoji;
    for (const auto& key : RoomService::iconKeys()) emoji.insert(RoomService::iconEmoji(key));
    // Sixteen different emoji for sixteen keys: no two icons look alike, and at most one listed
    // key can be showing the fallback.
    EXPECT_EQ(emoji.size(), 16);
    const QRegularExpression hex(QStringLiteral("^#[0-9a-f]{6}$"));
    EXPECT_EQ(RoomService::accentColors().size(), 24);
    for (const auto& c : RoomService::accentColors()) EXPECT_TRUE(hex.match(c).hasMatch()) << c.toStdString();
    EXPECT_EQ(QSet<QString>(RoomService::accentColors().begin(), RoomService::accentColors().end()).size(), 24);
    // The default accent must be one of the choices, or a new draft would start with a colour the
    // list does not offer.
    EXPECT_TRUE(RoomService::accentColors().contains(RoomDraft().accentColor));
    EXPECT_EQ(RoomService::onlineGameIds(),
              (QStringList{"tic-tac-toe", "connect-four", "memory-match", "ludo", "chess"}));

    // The settings dialog starts from the room's values; unknown guest setting means on.
    const RoomDraft fromRoom = RoomDraft::fromRoom(QJsonDocument::fromJson(
        R"({"name":"Den","iconKey":"cake","accentColor":"#22c55e","isLocked":true,"defaultGameId":null,"settings":{}})").object());
    EXPECT_EQ(fromRoom.name, "Den");
    EXPECT_EQ(fromRoom.iconKey, "cake");
    EXPECT_TRUE(fromRoom.allowGuestChallenges);
    // isLocked is optional, so this fails both for false and for a value that was never set.
    EXPECT_EQ(fromRoom.isLocked, std::optional<bool>(true));
    // A JSON null for the default game is read as an empty string, and an empty one is then left
    // out of the body below.
    EXPECT_TRUE(fromRoom.defaultGameId.isEmpty());
    EXPECT_FALSE(fromRoom.toJson(true).contains("defaultGameId"));
    // isLocked is true in this draft, yet toJson(false) leaves it out.
    EXPECT_FALSE(fromRoom.toJson(false).contains("isLocked"));
}

}  // namespace
}  // namespace quorvy::testing
