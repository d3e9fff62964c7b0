/*
 * Builds the complete text of a mail, headers first, then a blank line and the body with its line
 * ends normalized. formatMail does the assembly and uses the helpers for the date, the encoding
 * label and the sender's domain. Nothing is kept between calls.
 */
#include "server/mail/mail.h"

#include <ctime>

namespace quorvy::server {

namespace {

// Whole seconds in UTC, matching the fixed +0000: 1999 ms gives 00:00:01 on 1 January 1970.
std::string rfc5322Date(std::int64_t nowMs)
{
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text;
}

bool isAscii(const std::string& text)
{
    for (const char c : text) {
        // Plain char may be signed, and without the cast bytes from 0x80 up would compare as
        // negative and pass as ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Subjects are fixed texts of ours; still, never let a line break into a header.
std::string headerSafe(std::string text)
{
    for (char& c : text) {
        // Each character is replaced on its own, so a CRLF pair becomes two spaces.
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

// Takes the first '<' and the last '>', and falls back to the whole text when they are missing or
// in the wrong order.
std::string mailAddressOf(const std::string& fromHeader)
{
    const auto open = fromHeader.find('<');
    const auto close = fromHeader.rfind('>');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        return fromHeader.substr(open + 1, close - open - 1);
    }
    return fromHeader;
}

std::string formatMail(const MailMessage& message, const std::string& from, std::int64_t nowMs,
                       const std::string& messageId)
{
    std::string out;
    out += "From: " + headerSafe(from) + "\r\n";
    out += "To: " + headerSafe(message.to) + "\r\n";
    out += "Subject: " + headerSafe(message.subject) + "\r\n";
    out += "Date: " + rfc5322Date(nowMs) + "\r\n";
    const std::string sender = mailAddressOf(from);
    // Without an '@', find returns npos and adding 1 wraps to 0, so the whole sender text serves
    // as the domain.
    out.append("Message-ID: <").append(messageId).append("@").append(sender.substr(sender.find('@') + 1)).append(">\r\n");
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += std::string("Content-Transfer-Encoding: ") + (isAscii(message.body) ? "7bit" : "8bit") + "\r\n";
    out += "\r\n";
    // CRLF line ends (libcurl escapes leading dots itself when it sends over SMTP).
    std::string line;
    // Runs one step past the end to flush a last line that has no '\n'. A '\r' before the break is
    // dropped first, so "a\r\nb" and "a\nb" both become "a\r\nb".
    for (std::size_t i = 0; i <= message.body.size(); ++i) {
        if (i == message.body.size() || message.body[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out += line;
            if (i < message.body.size()) out += "\r\n";
            line.clear();
        } else {
            line.push_back(message.body[i]);
        }
    }
    // Adds the final line end only if it is missing; an empty body already ends with the blank
    // line's CRLF.
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    return out;
}

}  // namespace quorvy::server
