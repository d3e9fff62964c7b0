#pragma once
// Owner of the local database: the one SQLite file `quorvy.sqlite3` in the data folder,
// opened (created, upgraded or recovered) when the service is created and kept open.
//
// Other services talk SQL through it:
//     auto s = db->prepare("SELECT bestScore FROM gameStats WHERE profileId = ? AND gameId = ?");
//     s.bind(1, profileId).bind(2, gameId);
//     if (s.step()) best = s.columnDouble(0);
// and group writes that belong together with `transaction`:
//     db->transaction([&] { ...several statements...; });
// Everything runs on the GUI thread; the database is local and small.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QString>
#include <memory>
#include <type_traits>

namespace quorvy {

/// How the database came to be open.
enum class DatabaseOpenState {
    Opened,        ///< an existing file was opened (and upgraded when it was older)
    Created,       ///< there was no file: a new one was made
    Recovered,     ///< the file could not be read: it was moved aside and a new one made
    NewerVersion,  ///< the file comes from a newer program: left untouched; this run keeps data in memory
    Unavailable,   ///< no file could be opened or made: this run keeps data in memory
    InMemory,      ///< no file was asked for (tests): data lives in memory
};

class DatabaseService {
public:
    static constexpr const char* serviceName = "DatabaseService";
    using Dependencies = DependsOn<MessageService>;
    static constexpr const char* kFileName = "quorvy.sqlite3";
    static constexpr const char* kSaveFailedText = "Something went wrong while saving your data";

    /// Opens the database file `filePath` (see DatabaseOpenState for what can happen);
    /// an empty path keeps a private database in memory. Never throws: whatever goes
    /// wrong with the file, the service ends up with a working database and tells the user.
    explicit DatabaseService(std::shared_ptr<MessageService> messages, const QString& filePath = {});
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    /// The open connection, at the newest schema version.
    SqliteConnection& connection() { return db_; }
    /// Compiles one statement on the connection (throws SqliteError).
    SqliteStatement prepare(const QString& sql) { return db_.prepare(sql); }

    /// Runs `work` inside one `BEGIN IMMEDIATE` transaction and returns its result: all its
    /// writes commit together or not at all. When the work or the commit fails, the
    /// transaction is rolled back, "DatabaseService transaction failed" is logged, the
    /// toast "Something went wrong while saving your data" is shown and the same exception
    /// is rethrown. A transaction started inside the work joins the outer one (one toast).
    template <class Work>
    std::invoke_result_t<Work&> transaction(Work&& work) {
        using Result = std::invoke_result_t<Work&>;
        if (depth_ > 0) return work();
        Depth depth(depth_);
        try {
            begin();
            if constexpr (std::is_void_v<Result>) {
                work();
                commit();
            } else {
                Result result = work();
                commit();
                return result;
            }
        } catch (const std::exception& e) {
            failed(e.what());
            throw;
        } catch (...) {
            failed("unknown failure");
            throw;
        }
    }

    /// True when what is written reaches the file and outlives this run.
    bool isPersistent() const;
    DatabaseOpenState openState() const { return state_; }
    /// What the screen must keep showing while this run saves nothing (a newer file, or no
    /// file at all); empty when the data is saved.
    QString lastingNotice() const;
    /// The database file asked for (empty for an in-memory database).
    QString filePath() const { return filePath_; }
    /// Where an unreadable file was moved (state Recovered), else empty.
    QString movedAsidePath() const { return movedAside_; }

private:
    struct Depth {
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        int& d_;
    };
    void open();
    void openInMemory();
    void openFresh();
    bool moveAside();
    void begin();
    void commit();
    void failed(const char* detail);

    std::shared_ptr<MessageService> messages_;
    QString filePath_;
    QString movedAside_;
    SqliteConnection db_;
    DatabaseOpenState state_ = DatabaseOpenState::InMemory;
    int depth_ = 0;
};

}  // namespace quorvy
