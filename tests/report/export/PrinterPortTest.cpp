// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/PrinterPort.h"

#include "support/Error.h"
#include "tests/report/export/PrivateCups.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include <gtest/gtest.h>

namespace {

/// Printer bytes: control codes, CP852 letters, a form feed, a zero byte.
const QByteArray Spool("\x0C\x1B\x4D\x1B\x0F"
                       "Faktura \x9F\xA7sla 1\r\n\x00\xFF"
                       "konec\x0C\x12",
                       29);

QString spoolFile() {
    const QString path = TestEnvironment::freshDir(QStringLiteral("spool")) + "/Kov_Tisk.txt";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Spool);
    return path;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

/// What a port is reported with when it cannot take the print.
QString failure(const QString& port) {
    try {
        PrinterPort::send(spoolFile(), port);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(PrinterPort, PortNamesMapOntoDevicesPathsAndQueues) {
    const struct {
        const char* port;
        const char* device;
    } cases[] = {
        {"lpt1", "/dev/lp0"},
        {"LPT2", "/dev/lp1"},
        {"com1", "/dev/ttyS0"},
        {"Com2", "/dev/ttyS1"},
        {" lpt1 ", "/dev/lp0"},
        {"/tmp/tisk.prn", "/tmp/tisk.prn"},
        {"/dev/usb/lp0", "/dev/usb/lp0"},
        {"lpt3", ""},
        {"HP_LaserJet", ""},
        {"tisk/prn", ""},
        {"-o", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterPort::device(QString::fromLatin1(c.port)), QString::fromLatin1(c.device))
            << c.port;
}

TEST(PrinterPort, FileAndPipePortsGetExactlyTheSpoolsBytes) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("ports"));
    // A file port is replaced, however long it was.
    const QString file = dir + "/tiskarna.prn";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1000, 'x'));
    old.close();
    PrinterPort::send(spoolFile(), file);
    EXPECT_EQ(readAll(file), Spool);

    // A pipe with a reader gets the bytes as they are.
    const QString fifo = dir + "/lp.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reader = std::async(std::launch::async, [&] { return readAll(fifo); });
    // Wait for the reader to open its end.
    for (int i = 0; i < 200; ++i) {
        try {
            PrinterPort::send(spoolFile(), fifo);
            break;
        } catch (const Error&) {
            ::usleep(10000);
        }
    }
    EXPECT_EQ(reader.get(), Spool);
}

TEST(PrinterPort, APortThatCannotTakeThePrintIsReported) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("bad"));
    const QString fifo = dir + "/nikdo.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody reads the pipe: an error at once, no hang.
    EXPECT_TRUE(failure(fifo).startsWith(QStringLiteral("Port %1 (%1) nelze otevřít").arg(fifo)))
        << qPrintable(failure(fifo));
    EXPECT_TRUE(failure(dir + "/chybi/x.prn").contains(QStringLiteral("nelze otevřít")));
    EXPECT_EQ(failure(QStringLiteral("  ")), QStringLiteral("Není zadán port tiskárny"));
    // A queue no scheduler takes: lp's refusal, or lp missing.
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(dir + "/zadny.sock"));
    const QString queue = failure(QStringLiteral("neni_takova_fronta"));
    qputenv("CUPS_SERVER", server);
    if (server.isEmpty())
        qunsetenv("CUPS_SERVER");
    EXPECT_TRUE(
        queue.startsWith(QStringLiteral("Tisková fronta neni_takova_fronta tisk odmítla")) ||
        queue.startsWith(QStringLiteral("Tiskovou frontu neni_takova_fronta nelze použít")))
        << qPrintable(queue);
}

/// A TCP listener on a free local port that keeps what the first connection sends.
class Listener {
public:
    Listener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len);
        ::listen(m_fd, 1);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(m_fd); }
    int port() const { return m_port; }
    /// The bytes of the first connection, waiting at most the given seconds for it.
    QByteArray receive(int seconds) {
        timeval t{seconds, 0};
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_fd, &set);
        if (::select(m_fd + 1, &set, nullptr, nullptr, &t) <= 0)
            return QByteArray("(nothing came)");
        const int c = ::accept(m_fd, nullptr, nullptr);
        QByteArray data;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(c, buffer, sizeof buffer, 0)) > 0;)
            data.append(buffer, n);
        ::close(c);
        return data;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(PrinterPort, ACupsRawQueueReceivesExactlyTheSpoolsBytes) {
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << qPrintable(cups.why());
    Listener listener;
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("datoskop_raw"), listener.port()))
        << qPrintable(cups.why());
    PrinterPort::send(spoolFile(), QStringLiteral("datoskop_raw"));
    EXPECT_EQ(listener.receive(60), Spool) << qPrintable(cups.log());
}

} // namespace
