#include "net/http.h"

#include "base/compression.h"
#include "net/definitions_check.h"
#include "net/ipv6_probe.h"
#include "support/memory/peak_memory.h"
#include "support/standin/stand_in.h"
#include "support/testing.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <future>

namespace {

class HTTP : public testing::Test
{
protected:
    /// Each request runs on a new thread, as those of a pool job may.
    THTTPAnswer Send(const THTTPRequest& request)
    {
        // The call blocks until the answer is there, so the lambda may refer to the caller's
        // request. The empty braces are a stop token without a source, which never asks for a
        // stop.
        return std::async(std::launch::async, [&] { return fClient.HTTPMethod(request, {}); }).get();
    }

    void Redirect(const QString& from, const QString& to, int status = 302)
    {
        // The redirect stands for good, since a test may walk the same chain several times, where
        // a count would use it up.
        fStandIn.Answer(from, status, {}, TStandIn::Always, {{"Location", to}});
    }

    TStandIn fStandIn;
    TVURHTTP fClient{fStandIn.Options()};
};

TEST_F(HTTP, AnyStatusIsAnAnswer)
{
    for (const auto& [status, text] : {std::pair(200, "OK"),
                                       {400, "Bad Request"},
                                       {401, "Unauthorized"},
                                       {403, "Forbidden"},
                                       {404, "Not Found"},
                                       {500, "Internal Server Error"}}) {
        // The byte E4 followed by a space is not valid UTF-8, so the body comes back intact only
        // if nothing decodes it on the way.
        fStandIn.Answer("/page", status, "\xE4 body", 1);
        const THTTPAnswer answer = Send({fStandIn.Https("/page")});
        EXPECT_TRUE(answer.Arrived()) << status;
        EXPECT_EQ(answer.Status, status);
        EXPECT_EQ(answer.StatusText, text);
        EXPECT_EQ(answer.Body, "\xE4 body") << status;
    }
}

TEST_F(HTTP, SendsWhatItIsGivenOverOneConnection)
{
    // The cookie set here must come back with the second request, though that runs on another
    // thread.
    fStandIn.Answer("/first", 200, {}, 1, {{"Set-Cookie", "visit=1"}});
    Send({.URL = fStandIn.Http("/first?p=1|2|"), .UserAgent = "Agent"});
    Send({.URL = fStandIn.Http("/second"),
          .Method = "POST",
          .Headers = {{"Content-Encoding", "deflate"}},
          .MimeType = "application/json",
          .Body = Deflate("{}", 1)});
    EXPECT_EQ(Send({.URL = fStandIn.Http("/third"), .Method = "HEAD"}).Status, 404);

    const std::vector<TReceivedRequest> requests = fStandIn.Received();
    ASSERT_EQ(requests.size(), 3u);
    // Bars are not allowed unescaped in a strict URL, yet the server must see the value exactly as
    // the caller wrote it.
    EXPECT_EQ(requests[0].Query["p"], "1|2|");
    EXPECT_EQ(requests[0].Headers["user-agent"], "Agent");
    EXPECT_EQ(requests[0].Headers["accept-encoding"], "gzip,deflate");
    EXPECT_EQ("http://" + requests[0].Headers["host"], fStandIn.Http(""));
    EXPECT_EQ(requests[1].Headers["content-type"], "application/json");
    EXPECT_EQ(requests[1].Headers["cookie"], "visit=1");
    EXPECT_EQ(requests[1].Body, "{}");
    EXPECT_EQ(requests[2].Method, "HEAD");
    // The first and the last request have the same connection number, so the connection outlives
    // the thread that opened it, and the answer to HEAD leaves it usable.
    EXPECT_EQ(requests[2].Connection, requests[0].Connection);
}

TEST_F(HTTP, UnpacksGzipAndDeflate)
{
    EXPECT_TRUE(Send({fStandIn.ServerData().UpdateHost + "/data/vurplus_ver.ini"}).Body.startsWith("[versions"));
    // Unpacking must not depend on the status, so a packed body is sent with a 404.
    fStandIn.Answer("/packed", 404, Deflate("gone", 1), 1, {{"Content-Encoding", "deflate"}});
    EXPECT_EQ(Send({fStandIn.Http("/packed")}).Body, "gone");
}

TEST_F(HTTP, FollowsOneRedirectMoreThanItsMaximumInEveryRequest)
{
    // The three targets differ in form: relative to the current address, absolute with a change to
    // https, and a path on the same host. The escaped plus in the second must stay escaped, which
    // LastURL shows.
    Redirect("/a", "b", 301);
    Redirect("/b", fStandIn.Https("/c?x=%2B"));
    Redirect("/c", "/d");
    fStandIn.Answer("/d", 200, "end");

    EXPECT_EQ(Send({fStandIn.Http("/a")}).Status, 301);
    // With a maximum of 1 two redirects are followed: /a leads to /b and /b to /c. The third,
    // which /c answers, is handed to the caller with its status 302. A maximum of 2 reaches /d.
    const THTTPAnswer tooFar = Send({.URL = fStandIn.Http("/a"), .DoRedirect = true, .MaxRedirects = 1});
    EXPECT_EQ(tooFar.Status, 302);
    EXPECT_EQ(tooFar.LastURL, fStandIn.Https("/c?x=%2B"));

    const THTTPRequest request{
        .URL = fStandIn.Http("/a"), .Headers = {{"x-api-key", "secret"}}, .DoRedirect = true, .MaxRedirects = 2};
    // Sent twice, because the count of redirects has to start anew with each request; a count kept
    // in the client would end the second one early.
    EXPECT_EQ(Send(request).Body, "end");
    EXPECT_EQ(Send(request).Body, "end");
    // The chain changes from http to https on its way, and the caller's own header must not travel
    // to its end.
    EXPECT_FALSE(fStandIn.Received("/d").back().Headers.contains("x-api-key"));
}

TEST_F(HTTP, TellsFailuresApartAndRecovers)
{
    const QByteArray large(100'000, 'x');
    const QString localFile = "file://" + fStandIn.Folders().UserFile("server.ini");
    Redirect("/to-file", localFile);
    fStandIn.Stall("/silent");
    fStandIn.CutOff("/update");
    fStandIn.Answer("/large", 200, large);
    // The packed body is far smaller than the limit of 1,000 bytes used below, and only its
    // 100,000 unpacked bytes exceed it. The limit therefore has to count what comes out of the
    // unpacking.
    fStandIn.Answer("/bomb", 200, Deflate(large, 9), 1, {{"Content-Encoding", "deflate"}});
    fStandIn.Answer("/not-packed", 200, "plain", 1, {{"Content-Encoding", "gzip"}});

    const std::pair<THTTPRequest, THTTPFailure> cases[] = {
        {{localFile}, THTTPFailure::BadAddress},
        {{.URL = fStandIn.Http("/to-file"), .DoRedirect = true}, THTTPFailure::BadAddress},
        {{"http://localhost:1/"}, THTTPFailure::Unreachable},
        {{.URL = fStandIn.Http("/silent"), .Timeout = 50ms}, THTTPFailure::TimedOut},
        {{fStandIn.Https("/").replace("localhost", "127.0.0.1")}, THTTPFailure::UntrustedCertificate},
        {{fStandIn.ServerData().UpdateHost + "/download.html"}, THTTPFailure::Damaged},
        {{fStandIn.Http("/not-packed")}, THTTPFailure::Damaged},
        {{.URL = fStandIn.Http("/large"), .MaxAnswerSize = 1000}, THTTPFailure::TooLarge},
        {{.URL = fStandIn.Http("/bomb"), .MaxAnswerSize = 1000}, THTTPFailure::TooLarge},
    };
    for (const auto& [request, failure] : cases) {
        const THTTPAnswer answer = Send(request);
        EXPECT_EQ(answer.Failure, failure) << request.URL;
        // A request that failed also carries status 500 and an empty body, so code that looks at
        // the status alone sees an error. Only Failure tells it from a server that really answered
        // 500.
        EXPECT_EQ(answer.Status, 500) << request.URL;
        EXPECT_EQ(answer.Body, "") << request.URL;
        // The same client fetches a whole page after each failure, which shows that no broken
        // connection or half-finished unpacking is left for the next request.
        EXPECT_EQ(Send({fStandIn.Http("/large")}).Body.size(), large.size()) << request.URL;
    }
}

/// A peer on localhost that answers every request with a body of `length` bytes in parts of the sizes `parts`, taken
/// by turns, one every `interval`, its head after `thinking`. Its head may announce another length. It answers on the
/// thread that it lives on, while that delivers its events.
class TPacedPeer
{
public:
    // A negative `announced` stands for the true length. The slots below take copies of the
    // settings, because they run long after the constructor has returned.
    TPacedPeer(int length, QList<int> parts, std::chrono::milliseconds interval,
               std::chrono::milliseconds thinking = std::chrono::milliseconds(0), int announced = -1)
    {
        // Without a port given, the system picks a free one, which Address() reads back.
        if (!fServer.listen(QHostAddress::LocalHost))
            throw std::runtime_error("No port for the peer");
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(announced < 0 ? length : announced) + "\r\n\r\n";
        QObject::connect(&fServer, &QTcpServer::newConnection, [this, head, length, parts, interval, thinking] {
            QTcpSocket* socket = fServer.nextPendingConnection();
            // The counter starts again with each connection, so it is meaningful only while one
            // request runs at a time.
            fWritten = 0;
            // The pause counts from the connection, not from the end of the request, which the
            // peer does not read. The socket as context keeps the timer from firing after the
            // socket is gone.
            QTimer::singleShot(thinking, socket, [this, socket, head, length, parts, interval] {
                socket->write(head);
                auto* pace = new QTimer(socket);
                // The lambda is mutable because it keeps the bytes left and the index of the next
                // part from one tick to the next.
                QObject::connect(pace, &QTimer::timeout, socket,
                                 [this, socket, pace, parts, left = length, next = 0]() mutable {
                                     // The remainder makes the parts repeat, and the minimum keeps
                                     // the last one from overshooting. For 2,000 bytes in parts of
                                     // 21, 95 ticks send 1,995 bytes and the next sends 5.
                                     const int part = std::min(parts.at(next++ % parts.size()), left);
                                     socket->write(QByteArray(part, 'x'));
                                     fWritten += part;
                                     left -= part;
                                     if (left == 0)
                                         pace->stop();
                                 });
                // The first part follows one interval after the head, not together with it.
                pace->start(interval);
            });
        });
    }

    QString Address() const { return "http://127.0.0.1:" + QString::number(fServer.serverPort()) + "/"; }
    /// The bytes of the body that it has sent to the last request.
    int Written() const { return fWritten; }

private:
    QTcpServer fServer;
    std::atomic<int> fWritten = 0;
};

TEST_F(HTTP, APeerIsCutOffOnlyWhenItMakesNoRealProgress)
{
    // Scaled down: windows of 400 ms, in which the least rate of 1,000 bytes a second asks for 400 bytes.
    // A line of 20 KB a second, steady and in bursts, each answer taking five windows.
    const TPacedPeer steady(40'000, {1000}, 50ms);
    // With 6,000 bytes every 300 ms, the silence between two bursts is shorter than a window.
    const TPacedPeer bursting(40'000, {6000}, 300ms);
    // A window's worth and then a byte just short of a window later, again and again: half the least rate.
    const TPacedPeer burstThenByte(2'005, {400, 1}, 393ms);
    // 700 bytes a second, in parts every 30 ms.
    const TPacedPeer underRate(2'000, {21}, 30ms);
    // Peers that send a byte now and then, never silent for as long as the time-out.
    const TPacedPeer trickling(40, {1}, 100ms);
    // Eight bytes at one per 100 ms take 800 ms, two windows with about 4 bytes each where 400 are
    // asked for.
    const TPacedPeer brief(8, {1}, 100ms);
    // Its head, and then its body, each after a pause just short of the time-out.
    const TPacedPeer pondering(8, {8}, 250ms, 250ms);
    struct TCase
    {
        // A reference, as a peer holds a QTcpServer and cannot be copied. The peers are declared
        // before the table and outlive it.
        const TPacedPeer& Peer;
        THTTPFailure Failure;
        qsizetype Size;
        // Zero switches the check of the rate off: the same brief peer fails with the default and
        // delivers its 8 bytes with 0.
        qint64 LeastRate = DefaultLeastRate;
        // A request's body that is sent at once, after which the peer ponders its answer.
        QByteArray Body = {};
    };
    const TCase cases[] = {
        {steady, THTTPFailure::None, 40'000},
        {bursting, THTTPFailure::None, 40'000},
        {burstThenByte, THTTPFailure::TimedOut, 0},
        {underRate, THTTPFailure::TimedOut, 0},
        {trickling, THTTPFailure::TimedOut, 0},
        {brief, THTTPFailure::TimedOut, 0},
        {brief, THTTPFailure::None, 8, 0},
        {pondering, THTTPFailure::None, 8},
        {pondering, THTTPFailure::None, 8, DefaultLeastRate, "question"},
    };
    for (const TCase& sent : cases) {
        const auto& [peer, failure, size, leastRate, body] = sent;
        const THTTPRequest request{.URL = peer.Address(),
                                   .Method = body.isEmpty() ? "GET" : "POST",
                                   .Body = body,
                                   .Timeout = 400ms,
                                   .LeastRate = leastRate};
        // The client needs a thread of its own, since the peer answers on this one. Calling get()
        // right away would block the peer's timers, so WaitUntil comes first.
        auto answer = std::async(std::launch::async, [&] { return TVURHTTP({}).HTTPMethod(request, {}); });
        ASSERT_TRUE(WaitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
        const THTTPAnswer got = answer.get();
        // The distance from the start of the table is the index of the case, the only thing that
        // identifies it in a message.
        EXPECT_EQ(got.Failure, failure) << "case " << &sent - cases;
        EXPECT_EQ(got.Body.size(), size) << "case " << &sent - cases;
    }
}

TEST_F(HTTP, AnAnswerAnnouncedLargerThanTheLimitIsRefusedAtItsHead)
{
    constexpr int limit = 1000;
    const TPacedPeer peer(100'000, {100}, 50ms, 0ms, 100'000);
    auto answer = std::async(std::launch::async, [&] {
        return TVURHTTP({}).HTTPMethod({.URL = peer.Address(), .MaxAnswerSize = limit}, {});
    });
    ASSERT_TRUE(WaitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(answer.get().Failure, THTTPFailure::TooLarge);
    // At 100 bytes every 50 ms the limit would be reached after half a second. Fewer bytes sent
    // means that the announced length alone led to the refusal.
    EXPECT_LT(peer.Written(), limit);
}

TEST_F(HTTP, APackedAnswerStopsUnpackingAtTheLimit)
{
    constexpr qsizetype limitMB = 1;
    constexpr qsizetype unpackedMB = 100;
    // Shifting by 20 turns megabytes into bytes. A hundred megabytes of zeros pack to roughly a
    // tenth of one, so neither the size on the wire nor its announcement exceeds the limit.
    fStandIn.Answer("/bomb", 200, Deflate(QByteArray(unpackedMB << 20, '\0'), 9), 1, {{"Content-Encoding", "deflate"}});

    // Created only after the large body has been built and packed, so that this work does not
    // count as growth.
    const TPeakMemory memory;
    const THTTPAnswer answer = Send({.URL = fStandIn.Http("/bomb"), .MaxAnswerSize = limitMB << 20});
    // Unused where the address sanitizer is on, because the comparison below is then left out.
    [[maybe_unused]] const double growthMB = memory.GrowthMB();
    EXPECT_EQ(answer.Failure, THTTPFailure::TooLarge);
#ifndef __SANITIZE_ADDRESS__
    ASSERT_TRUE(memory.IsMeasuring());
    // A quarter of the unpacked size, 25 MB, leaves room for buffers but not for unpacking
    // everything and measuring it afterwards.
    EXPECT_LT(growthMB, unpackedMB / 4);
#endif
}

TEST_F(HTTP, StopEndsARequestAndPreventsTheNext)
{
    fStandIn.Stall("/silent");
    // With an hour to wait, only the stop can end this request while the test runs.
    const THTTPRequest request{.URL = fStandIn.Https("/silent"), .Timeout = 1h};
    std::stop_source stop;
    auto answer = std::async(std::launch::async, [&] { return fClient.HTTPMethod(request, stop.get_token()); });
    // The request must have reached the server before the stop, otherwise the test would show only
    // that a stopped request does not begin.
    EXPECT_TRUE(WaitUntil([&] { return !fStandIn.Received().empty(); }));
    stop.request_stop();

    EXPECT_EQ(answer.get().Failure, THTTPFailure::Stopped);
    EXPECT_EQ(fClient.HTTPMethod(request, stop.get_token()).Failure, THTTPFailure::Stopped);
    // Still one request: the second call gave up before it sent anything.
    EXPECT_EQ(fStandIn.Received().size(), 1u);
}

TEST_F(HTTP, LogsInToTheProxy)
{
    // Names under .invalid never resolve, so this host can be reached only through the proxy. The
    // 407 is used up by the first attempt, and the client has to repeat the request with its login
    // to get the 200.
    fStandIn.Answer("offers.invalid", 407, {}, 1, {{"Proxy-Authenticate", "Basic realm=\"office\""}});
    fStandIn.Answer("offers.invalid", 200, "by proxy");
    TVURHTTP client({.Proxy = {true, "localhost", QUrl(fStandIn.Http("")).port(), true, "anna", "secret"}});

    EXPECT_EQ(client.HTTPMethod({"http://offers.invalid/car"}, {}).Body, "by proxy");
    EXPECT_EQ(fStandIn.Received().back().Headers["proxy-authorization"], "Basic YW5uYTpzZWNyZXQ=");
}

TEST_F(HTTP, DefinitionsAreNewWhenTheChecksumsDifferOrOursIsUnusable)
{
    const QByteArray ours(32, 'A');
    // A line break after our checksum makes no difference. When the server has none to offer, a
    // usable checksum of ours means nothing new, while one that is too short means that the
    // definitions must be fetched.
    const std::tuple<QByteArray, int, QByteArray, bool> cases[] = {
        {ours + "\r\n", 200, ours, false},
        {ours, 200, QByteArray(32, 'B'), true},
        {ours, 404, "not found", false},
        {"short", 404, "not found", true},
    };
    const TTempFolder folder;
    for (const auto& [stored, status, served, isNew] : cases) {
        fStandIn.Resume();
        fStandIn.Answer("/chksmzip.dat", status, served);
        const QString file = folder.Write("statchksm.dat", stored);
        EXPECT_EQ(PriceDefinitionsNewAvailible(file, fStandIn.Https(""), fStandIn.Options(), {}), isNew) << status;
    }
}

TEST(IPv6Probe, IsNotFooledByIPv4)
{
    // Listens on IPv4 only. The name localhost may lead there too, and such a connection must not
    // count as IPv6.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const TFakeClock clock;
    EXPECT_FALSE(TIPv6Probe(clock, QString("localhost:%1").arg(server.serverPort())).HasIPv6({}));
}

TEST(IPv6Probe, KeepsItsFindingForTenMinutes)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "This machine has no IPv6 loopback.";
    TFakeClock clock;
    TIPv6Probe probe(clock, QString("[::1]:%1").arg(server.serverPort()));
    EXPECT_TRUE(probe.HasIPv6({}));

    // With the server gone, a new attempt would fail, so the next positive answer can only be the
    // finding that was kept.
    server.close();
    // The finding holds at 599 seconds and is looked up again at exactly 600.
    clock.Advance(10min - 1s);
    EXPECT_TRUE(probe.HasIPv6({}));
    clock.Advance(1s);
    EXPECT_FALSE(probe.HasIPv6({}));
}

} // namespace
