#include "listener.h"

#include <QUrlQuery>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

constexpr std::chrono::minutes IdleLimit(15);
constexpr char TlsHandshake = 0x16;

/// An accepted socket, with TLS on top when the client begins with a handshake.
class TConnection final : public httplib::Stream
{
public:
    TConnection(socket_t socket, SSL_CTX* tls, int number)
        : fSocket(socket), fNumber(number), fChannel(BIO_new_socket(socket, BIO_CLOSE), BIO_free_all)
    {
        char first = 0;
        if (recv(socket, &first, 1, MSG_PEEK) == 1 && first == TlsHandshake)
            fChannel.reset(BIO_push(BIO_new_ssl(tls, 0), fChannel.release()));
    }

    void Describe(httplib::Request& request) const
    {
        SSL* tls = nullptr;
        BIO_get_ssl(fChannel.get(), &tls);
        request.ssl = tls;
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, size_t size) override { return BIO_read(fChannel.get(), bytes, static_cast<int>(size)); }
    ssize_t write(const char* bytes, size_t size) override
    {
        return BIO_write(fChannel.get(), bytes, static_cast<int>(size));
    }
    // All peers are on this machine; the connection's number stands for their port.
    void get_remote_ip_and_port(std::string&, int& port) const override { port = fNumber; }
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return fSocket; }

private:
    socket_t fSocket;
    int fNumber;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> fChannel;
};

/// A fixed pool would be used up by idle and stalled connections.
class TThreadPerConnection final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> serve) override { std::thread(std::move(serve)).detach(); }
    void shutdown() override {}
};

TRequest Translate(const httplib::Request& received)
{
    TRequest request{.Method = QString::fromStdString(received.method),
                     .Target = QString::fromStdString(received.target),
                     .Path = QString::fromStdString(received.path),
                     .Body = QByteArray::fromStdString(received.body),
                     .IsSecure = received.ssl != nullptr,
                     .Connection = received.remote_port};
    // A web server reads an unencoded "+" as a blank.
    const QUrlQuery query(request.Target.section('?', 1).replace('+', ' '));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        request.Query[key] = value;
    for (const auto& [name, value] : received.headers)
        request.Headers[QString::fromStdString(name).toLower()] = QString::fromStdString(value);
    return request;
}

void Deliver(const TAnswer& answer, httplib::Response& response)
{
    response.status = answer.Status;
    for (const auto& [name, value] : answer.Headers.asKeyValueRange())
        response.set_header(name.toStdString(), value.toStdString());
    if (!answer.IsCutOff) {
        response.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
        return;
    }
    response.set_content_provider(answer.Body.size() + 1, answer.ContentType.toStdString(),
                                  [body = answer.Body](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

} // namespace

class TListener::TServer final : public httplib::Server
{
public:
    TServer(SSL_CTX* tls, int wishedPort) : fTls(tls)
    {
        new_task_queue = [] { return new TThreadPerConnection; };
        set_tcp_nodelay(true);
        set_read_timeout(IdleLimit);
        // The library's own options would let a second stand-in share the port. This one only lets the connections
        // of an ended run linger on it; a listener still refuses it.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
        Port = wishedPort > 0 && bind_to_port("127.0.0.1", wishedPort) ? wishedPort : bind_to_any_port("127.0.0.1");
        // Its backlog of five would make a burst of connections wait for a second.
        if (Port < 0 || ::listen(svr_sock_, SOMAXCONN) != 0)
            throw std::runtime_error("No port could be opened.");
    }

    int Port = 0;

private:
    bool process_and_close_socket(socket_t socket) override
    {
        TConnection connection(socket, fTls, ++fConnections);
        const auto describe = [&connection](httplib::Request& request) { connection.Describe(request); };
        bool goesOn = true;
        for (bool closed = false; goesOn && !closed;)
            goesOn = process_request(connection, false, closed, describe);
        return goesOn;
    }

    SSL_CTX* fTls;
    std::atomic<int> fConnections = 0;
};

TListener::TListener(const TCertificate& certificate, int wishedPort)
    : fServer(std::make_unique<TServer>(certificate.ServerContext(), wishedPort))
{
}

TListener::~TListener() = default;

int TListener::Port() const
{
    return fServer->Port;
}

void TListener::Start(std::function<TAnswer(TRequest)> serve)
{
    const httplib::Server::Handler handler = [serve = std::move(serve)](const httplib::Request& request,
                                                                        httplib::Response& response) {
        Deliver(serve(Translate(request)), response);
    };
    fServer->Get(".*", handler).Post(".*", handler);
    std::thread([this] { fServer->listen_after_bind(); }).detach();
}
