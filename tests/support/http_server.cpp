// The loopback HTTP server for tests, over libsoup in a thread of its own; see
// http_server.h.
#include "support/http_server.h"

#include <libsoup/soup.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// A certificate for 127.0.0.1, signed by itself and valid till 2126, with its key:
// a client rejects it, which is what tests of certificate errors need.
constexpr const char* kUntrustedCertificateAndKey = R"(-----BEGIN CERTIFICATE-----
MIIBfzCCASWgAwIBAgIUNoxxutZ1gc2mxpgyVWem7D7lnv0wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwNzExNDcxNloYDzIxMjYxMTEz
MTE0NzE2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARV3rejD0zJnd6oH/yHWeq1vlYKCdoMaTQOmbys2kD41otfC0CoyAiy
ENd+Jxtlz9a4w+Mc6ZQZJMVYJHSAl2B/o1MwUTAdBgNVHQ4EFgQUZDQBBN3Z5fhy
bA0hvsbVi7t9420wHwYDVR0jBBgwFoAUZDQBBN3Z5fhybA0hvsbVi7t9420wDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiAGY9S0hCAig0mdN0p4q1jW
FNgMK7iM1d7pm28tAKeqdgIhAICvtsuevUVJtdxqXv6CT9aXp9ffNTzM2wOgzOsw
7kA8
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgxZpq+QR0JRrARnqE
Od/2O2tz69wAHgZR/AEQSgR0hEOhRANCAARV3rejD0zJnd6oH/yHWeq1vlYKCdoM
aTQOmbys2kD41otfC0CoyAiyENd+Jxtlz9a4w+Mc6ZQZJMVYJHSAl2B/
-----END PRIVATE KEY-----
)";

}  // namespace

HttpResponse HtmlPage(const std::string& title, const std::string& body) {
  HttpResponse response;
  response.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                  "</title></head><body>" + body + "</body></html>";
  return response;
}

// The server's own thread: a main context, the libsoup server on it, and its loop.
struct HttpServer::Loop {
  GMainContext* context = g_main_context_new();
  GMainLoop* main_loop = g_main_loop_new(context, FALSE);
  SoupServer* server = nullptr;
  std::thread thread;

  ~Loop() {
    g_main_loop_unref(main_loop);
    g_main_context_unref(context);
  }

  static void Handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                     gpointer owner) {
    const HttpResponse response = static_cast<HttpServer*>(owner)->Answer(path);
    soup_server_message_set_status(message, static_cast<guint>(response.status), nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    for (const auto& [name, value] : response.headers)
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    soup_message_headers_set_content_type(headers, response.content_type.c_str(), nullptr);
    SoupMessageBody* body = soup_server_message_get_response_body(message);
    if (response.never_finishes) {
      // A chunked body that is never completed keeps the response open.
      soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
      soup_message_body_append(body, SOUP_MEMORY_COPY, response.body.data(), response.body.size());
      return;
    }
    soup_server_message_set_response(message, response.content_type.c_str(), SOUP_MEMORY_COPY,
                                     response.body.data(), response.body.size());
  }
};

HttpServer::HttpServer(Scheme scheme)
    : scheme_(scheme == Scheme::kHttp ? "http" : "https"), loop_(std::make_unique<Loop>()) {
  std::mutex started_mutex;
  std::condition_variable started;
  bool ready = false;
  std::string failure;
  loop_->thread = std::thread([&] {
    g_main_context_push_thread_default(loop_->context);
    GError* error = nullptr;
    GTlsCertificate* certificate =
        scheme == Scheme::kHttp
            ? nullptr
            : g_tls_certificate_new_from_pem(kUntrustedCertificateAndKey, -1, &error);
    loop_->server = soup_server_new("tls-certificate", certificate, nullptr);
    if (certificate) g_object_unref(certificate);
    soup_server_add_handler(loop_->server, nullptr, &Loop::Handle, this, nullptr);
    const auto options = static_cast<SoupServerListenOptions>(
        SOUP_SERVER_LISTEN_IPV4_ONLY | (certificate ? SOUP_SERVER_LISTEN_HTTPS : 0));
    // The constructor's locals are gone once it is told; the thread keeps its own.
    const bool listening = !error && soup_server_listen_local(loop_->server, 0, options, &error);
    {
      std::lock_guard lock(started_mutex);
      if (listening) {
        GSList* uris = soup_server_get_uris(loop_->server);
        port_ = static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
      } else {
        failure = error->message;
        g_error_free(error);
      }
      ready = true;
      started.notify_one();
    }
    if (listening) g_main_loop_run(loop_->main_loop);
    soup_server_disconnect(loop_->server);
    g_object_unref(loop_->server);
    g_main_context_pop_thread_default(loop_->context);
  });
  std::unique_lock lock(started_mutex);
  started.wait(lock, [&] { return ready; });
  if (!failure.empty()) {
    lock.unlock();
    loop_->thread.join();
    throw std::runtime_error("The test HTTP server cannot listen: " + failure);
  }
}

HttpServer::~HttpServer() {
  g_main_context_invoke(
      loop_->context,
      [](gpointer main_loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(main_loop));
        return G_SOURCE_REMOVE;
      },
      loop_->main_loop);
  loop_->thread.join();
}

void HttpServer::Serve(const std::string& path, HttpResponse response) {
  std::lock_guard lock(mutex_);
  responses_[path] = std::move(response);
}

std::string HttpServer::Url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

int HttpServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(path);
  return found == counts_.end() ? 0 : found->second;
}

HttpResponse HttpServer::Answer(const std::string& path) {
  std::lock_guard lock(mutex_);
  ++counts_[path];
  const auto found = responses_.find(path);
  if (found != responses_.end()) return found->second;
  HttpResponse missing = HtmlPage("Not Found", "<p>Nothing here.</p>");
  missing.status = 404;
  return missing;
}

std::uint16_t HttpServer::ClosedPort() {
  // A port the system just handed out and that is closed again is free for a while.
  // A failed bind leaves port 0, which a test must not take for a closed port.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    throw std::runtime_error(std::string("No socket for a closed port: ") + strerror(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  const int error = errno;
  close(fd);
  if (!bound || address.sin_port == 0)
    throw std::runtime_error(std::string("No free loopback port: ") + strerror(error));
  return ntohs(address.sin_port);
}

}  // namespace testing_support
