/*
 * Composes a plain-text mail and submits it over SMTP with libcurl. SendSupportMail reads the
 * deployment settings, lets Compose check the sender and build the text, then runs the blocking
 * Submit on a worker and turns a curl error into an exception. ReadMail feeds the text to libcurl
 * piece by piece.
 */
#include "lobby_ui/feedback/support_mail.h"

#include <curl/curl.h>

#include "engine/calendar/date_time.h"
#include "engine/platform/deployment.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace lobby_ui {

namespace {

// The default when the settings name no port.
constexpr int kSubmissionPort = 587;
// Bounds the whole transfer, connecting included, and so how long a worker can be held.
constexpr long kMailTimeoutSeconds = 20;

bool IsControl(char character) {
    // The cast matters: where char is signed, bytes of UTF-8 text above 127 are negative, which
    // iscntrl does not accept.
    return std::iscntrl(static_cast<unsigned char>(character));
}

bool IsMailAddress(std::string_view address) {
    // Wants exactly one @ with something on both sides: a@b passes, while @b, a@ and a@b@c do not.
    // The characters refused next could end the quotes or angle brackets that Compose puts around
    // the address, or add a second one.
    const size_t at = address.find('@');
    return at != address.npos && at > 0 && at + 1 < address.size() && at == address.rfind('@') &&
           address.find_first_of(" <>\",;\\") == address.npos &&
           std::none_of(address.begin(), address.end(), IsControl);
}

struct MailServer {
    std::string Url, User, Password, Recipient;
    bool Tls = true;
};

size_t ReadMail(char* buffer, size_t size, size_t count, void* rest) {
    auto& unsent = *static_cast<std::string_view*>(rest);
    // libcurl calls again until it gets 0. A text of 1000 bytes read through a 600-byte buffer
    // goes as 600, 400 and then 0, which ends the mail.
    const size_t copied = unsent.copy(buffer, size * count);
    unsent.remove_prefix(copied);
    return copied;
}

/// Blocks.
CURLcode Submit(const MailServer& server, const std::string& sender, std::string_view text) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    // libcurl does not copy the list, so it must live until the transfer is over. Both owners free
    // what they hold on every return.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, server.Recipient.c_str()), &curl_slist_free_all);
    if (!curl) return CURLE_FAILED_INIT;
    curl_easy_setopt(curl.get(), CURLOPT_URL, server.Url.c_str());
    // CURLUSESSL_ALL makes the transfer fail if the server offers no TLS, rather than go on in
    // plain text.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(server.Tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    // A server without a user name is used without a login.
    if (!server.User.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, server.User.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, server.Password.c_str());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &ReadMail);
    // ReadMail shortens this local view as it goes; the caller's text stays whole.
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &text);
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kMailTimeoutSeconds);
    return curl_easy_perform(curl.get());
}

}  // namespace

bool SupportMail::IsConfigured() {
    return !Deployment::Get("SUPPORT_SMTP_HOST").empty() && !Deployment::Get("SUPPORT_ADDRESS").empty();
}

std::string SupportMail::Compose(std::string_view recipient) const {
    if (!IsMailAddress(Sender)) throw std::invalid_argument("The sender's address is malformed");
    std::string subject = Subject;
    // A line break typed into the subject would let the player add headers of his own, such as more recipients.
    std::replace_if(subject.begin(), subject.end(), IsControl, ' ');
    // The sender is also the Reply-To, so support's answer goes to the player. The empty line ends
    // the headers, and the body's lines are joined anew with CRLF, as mail requires.
    return Format(
        "From: \"{0}\" <{0}>\r\nReply-To: <{0}>\r\nTo: <{1}>\r\nSubject: {2}\r\n"
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n{3}\r\n",
        Sender, recipient, subject, Join("\r\n", SplitLines(Body)));
}

// Takes the mail by value, because the coroutine may outlive a caller's temporary.
Task<> SendSupportMail(SupportMail mail) {
    if (!SupportMail::IsConfigured()) throw std::runtime_error("No support mail server is set");
    const MailServer server{Format("smtp://{0}:{1}", Deployment::Get("SUPPORT_SMTP_HOST"),
                                   Deployment::GetInt("SUPPORT_SMTP_PORT", kSubmissionPort)),
                            Deployment::Get("SUPPORT_SMTP_USER"), Deployment::Get("SUPPORT_SMTP_PASSWORD"),
                            Deployment::Get("SUPPORT_ADDRESS"), Deployment::GetBool("SUPPORT_SMTP_TLS", true)};
    // Composed before the worker starts, so a malformed sender throws before any connection is
    // made.
    const std::string text = mail.Compose(server.Recipient);
    CURLcode result = CURLE_OK;
    // The captured locals live in the coroutine's frame, which lasts through the wait; the result
    // is read only after Submit has ended.
    co_await RunOnWorker([&] { result = Submit(server, mail.Sender, text); });
    if (result != CURLE_OK) throw std::runtime_error(curl_easy_strerror(result));
}

}  // namespace lobby_ui
