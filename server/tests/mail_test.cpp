// Mail formatting, the folder sender and the outbox's retries.

#include "server/mail/folder_sender.h"
#include "server/mail/outbox.h"
#include "server/mail/smtp_sender.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvy::server {
namespace {

// Follows a mail from its text form to its delivery. Formatting is checked on the string alone,
// the folder sender on the file it writes, and the outbox with a sender that fails on demand. The
// SMTP sender talks to a small server on loopback that runs in its own thread and records the
// conversation. No test needs a real mail server.
TEST(MailTest, FormatsHeadersAndCrlfBody)
{
    // Time 0 gives the 1970 date expected below, and the id abc is joined with the domain of the
    // sender's address to form the Message-ID.
    const std::string text = formatMail({"sam@example.com", "Hello", "Line one\nLine two é\n"},
                                        "Quorvy <no-reply@quorvy.test>", 0, "abc");
    EXPECT_NE(text.find("From: Quorvy <no-reply@quorvy.test>\r\n"), std::string::npos);
    EXPECT_NE(text.find("To: sam@example.com\r\n"), std::string::npos);
    EXPECT_NE(text.find("Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("Message-ID: <abc@quorvy.test>\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Transfer-Encoding: 8bit\r\n"), std::string::npos);
    // Bare line feeds become CRLF, an empty line separates headers from body, and the accented
    // letter passes through unencoded, as the 8bit header announces.
    EXPECT_NE(text.find("\r\n\r\nLine one\r\nLine two é\r\n"), std::string::npos);
    // A line break inside the subject must not start a header line of its own, or the subject
    // could add recipients.
    EXPECT_EQ(formatMail({"a@b.cd", "Sub\r\nBcc: x@y.z", "b"}, "f@g.hi", 0, "i").find("\r\nBcc:"), std::string::npos);
}

TEST(MailTest, FolderSenderWritesPrivateEmlFiles)
{
    testing::TempDir dir;
    ManualClock clock;
    FolderMailSender sender(dir.file("mail"), "Quorvy <no-reply@quorvy.test>", clock);
    sender.send({"sam@example.com", "Code", "Your code is 123456."});
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("mail"))) files.push_back(entry.path());
    // Exactly one file, so no temporary file may be left beside the finished mail.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".eml");
    const auto perms = std::filesystem::status(files[0]).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
    EXPECT_EQ(testing::takeCodeFromMailFolder(dir.file("mail"), "sam@example.com"), "123456");
}

/// Fails the first attempts, then delivers.
class FlakySender final : public MailSender {
public:
    explicit FlakySender(int failures, testing::MailCatcher& sink) : failures_(failures), sink_(sink) {}
    void send(const MailMessage& message) override
    {
        // Compares before counting up: with failures_ at 1 the first call sees 0 and throws, the
        // second sees 1 and delivers.
        if (attempts_++ < failures_) throw std::runtime_error("relay down");
        sink_.send(message);
    }
    std::string describe() const override { return "flaky"; }
    // Atomic and public because the outbox calls send() in the background while the test polls the
    // count.
    std::atomic<int> attempts_{0};

private:
    int failures_;
    testing::MailCatcher& sink_;
};

TEST(OutboxTest, DeliversInTheBackgroundAndTriesOnceMoreAtShutdown)
{
    // Declared before the outbox below, so it outlives the sender that keeps a reference to it.
    testing::MailCatcher sink;
    {
        Outbox outbox(std::make_unique<testing::MailCatcher>());
        outbox.enqueue({"a@b.cd", "s", "b"});
        outbox.shutdown(std::chrono::seconds(2));
        EXPECT_EQ(outbox.pending(), 0u);
    }
    auto flaky = std::make_unique<FlakySender>(1, sink);
    // Ownership moves into the outbox on the next line; this pointer stays valid only as long as
    // the outbox keeps its sender.
    FlakySender* probe = flaky.get();
    Outbox outbox(std::move(flaky));
    outbox.enqueue({"sam@example.com", "s", "b"});
    // The first attempt fails and is retried later; shutdown gives it its last chance at once.
    while (probe->attempts_ < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    outbox.shutdown(std::chrono::seconds(2));
    // Waits zero milliseconds: once shutdown has returned, the mail must already have arrived.
    EXPECT_TRUE(sink.take("sam@example.com", std::chrono::milliseconds(0)).has_value());
}

/// A one-message SMTP server on loopback that records what it was sent.
class FakeSmtpServer {
public:
    // Binds and listens before the thread starts, so the port is known and a client can connect as
    // soon as the constructor returns.
    FakeSmtpServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        // The address was bound with port 0, so the port the system picked has to be read back.
        socklen_t length = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting down the listener wakes a thread still blocked in accept when no client ever came;
    // otherwise the join would hang.
    ~FakeSmtpServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    std::uint16_t port = 0;
    std::string transcript;  // client lines, in order

private:
    void serve()
    {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        // MSG_NOSIGNAL keeps a client that has already hung up from killing the test process with
        // SIGPIPE.
        const auto say = [&](const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); };
        say("220 fake ESMTP\r\n");
        // TCP keeps no line boundaries: one read may bring half a line or several, so bytes gather
        // here until a full terminator is found.
        std::string buffer;
        bool inData = false;
        char chunk[4096];
        for (;;) {
            const std::size_t end = buffer.find(inData ? "\r\n.\r\n" : "\r\n");
            if (end == std::string::npos) {
                const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                if (n <= 0) break;
                buffer.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            const std::string line = buffer.substr(0, end);
            // Removes the terminator as well, five bytes after message data and two after a
            // command. "QUIT" is found with end at 4, so 6 bytes go.
            buffer.erase(0, end + (inData ? 5 : 2));
            // Message data is added as one entry with its inner CRLFs kept, which the check for
            // the escaped dot depends on.
            transcript += line + "\n";
            if (inData) {
                inData = false;
                say("250 queued\r\n");
            } else if (line.rfind("EHLO", 0) == 0) {
                // Offers no extensions, so the client is left with plain SMTP.
                say("250 fake\r\n");
            } else if (line == "DATA") {
                inData = true;
                say("354 go on\r\n");
            } else if (line == "QUIT") {
                say("221 bye\r\n");
                break;
            } else {
                // MAIL FROM and RCPT TO end up here; their content is judged later from the
                // transcript.
                say("250 ok\r\n");
            }
        }
        ::close(fd);
    }

    int listener_ = -1;
    std::thread thread_;
};

TEST(SmtpSenderTest, DeliversOneTransactionThroughLibcurl)
{
    FakeSmtpServer smtp;
    ManualClock clock;
    SmtpMailSender sender({"smtp://127.0.0.1:" + std::to_string(smtp.port), "", "", "Quorvy <no-reply@quorvy.test>", "none", 10},
                          clock);
    // The line holding only a dot would end the message early if it were sent as it stands.
    sender.send({"sam@example.com", "Your code", "Your code is 123456.\n.\nend"});
    // The envelope carries the bare address, without the display name of the configured sender.
    EXPECT_NE(smtp.transcript.find("MAIL FROM:<no-reply@quorvy.test>"), std::string::npos) << smtp.transcript;
    EXPECT_NE(smtp.transcript.find("RCPT TO:<sam@example.com>"), std::string::npos);
    EXPECT_NE(smtp.transcript.find("Subject: Your code"), std::string::npos);
    EXPECT_NE(smtp.transcript.find("Your code is 123456."), std::string::npos);
    EXPECT_NE(smtp.transcript.find("\r\n..\r\nend"), std::string::npos);  // a lone dot is escaped on the wire
    // A URL that isn't SMTP is refused on construction, before any mail is handed over.
    EXPECT_THROW(SmtpMailSender({"http://x", "", "", "a@b.cd", "none", 1}, clock), std::runtime_error);
}

TEST(SmtpSenderTest, ReportsAnUnreachableServer)
{
    ManualClock clock;
    SmtpMailSender sender({"smtp://127.0.0.1:1", "", "", "a@b.cd", "none", 2}, clock);
    // An unreachable server surfaces as an exception from send(), the same type FlakySender throws
    // to make the outbox retry.
    EXPECT_THROW(sender.send({"sam@example.com", "s", "b"}), std::runtime_error);
}

}  // namespace
}  // namespace quorvy::server
