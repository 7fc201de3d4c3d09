#pragma once

// What the print tests share: running the CUPS and Poppler command-line tools, print servers
// that never answer, and the PDF files a private scheduler's queue writes.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace orvalin::test {

// Runs a command to its end and returns what it wrote to standard output. *ok tells whether it
// finished in time and exited with status 0; *errors receives what it wrote to standard error.
inline QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr,
                   QString* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Sets an environment variable (CUPS_SERVER, LPDEST: the program reads them anew for each print)
// for as long as it lives, then puts back what was there.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_before;
};

// A print server that takes every connection and never says a word: a unix socket listening
// with room in its backlog, so the kernel completes each connection, and nothing ever reads.
class SilentSocket final {
public:
    SilentSocket() : m_dir(QStringLiteral("/tmp/orvalin-silent-XXXXXX"))
    {
        m_path = m_dir.filePath(QStringLiteral("cups.sock"));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(m_path);
        if (m_fd < 0 || std::size_t(path.size()) >= sizeof(address.sun_path))
            return;
        std::copy(path.cbegin(), path.cend(), address.sun_path);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_fd, 64) != 0)
            m_path.clear();
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    // What CUPS_SERVER is set to; empty when the socket could not be made.
    QString server() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_fd = -1;
};

// A print server that never even takes the connection: a loopback TCP port whose backlog is
// full, so the kernel drops every further connection request unanswered.
class FullBacklogPort final {
public:
    FullBacklogPort()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        // Connections that fill the backlog; the one after them must hang.
        for (int i = 0; i < 4 && !hangs(address); ++i)
            m_fillers.push_back(connectTo(address));
        if (hangs(address))
            m_server = QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port));
    }
    ~FullBacklogPort()
    {
        for (int fd : m_fillers)
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;

    // What CUPS_SERVER is set to; empty when the backlog could not be filled.
    QString server() const { return m_server; }

private:
    static int connectTo(const sockaddr_in& address)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        return fd;
    }

    // Whether a connection to the port stays unanswered for a while.
    static bool hangs(const sockaddr_in& address)
    {
        const int fd = connectTo(address);
        QTest::qWait(300);
        int error = 0;
        socklen_t length = sizeof(error);
        sockaddr_in peer{};
        socklen_t peerLength = sizeof(peer);
        const bool connected =
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        ::close(fd);
        return !connected && error == 0;
    }

    int m_listener = -1;
    std::vector<int> m_fillers;
    QString m_server;
};

// The folder the private scheduler's PDF queue writes its page into.
class PdfOut final {
public:
    explicit PdfOut(const QString& path) : m_dir(path) {}

    void clear()
    {
        for (const QString& name : m_dir.entryList({QStringLiteral("*")}, QDir::Files))
            m_dir.remove(name);
    }

    QStringList pdfs() const
    {
        QStringList paths;
        for (const QString& name :
             m_dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            paths << m_dir.filePath(name);
        return paths;
    }

    // Waits until `count` PDFs are there and complete (pdfinfo reads each) and the queue has
    // drained. Gives back their paths, oldest first, or nothing when they did not come.
    QStringList waitFor(const QString& queue, int count = 1, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QStringList found = pdfs();
            const bool drained =
                run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty();
            if (drained && found.size() >= count &&
                std::all_of(found.cbegin(), found.cend(), complete))
                return found;
            QTest::qWait(100);
        }
        return {};
    }

private:
    static bool complete(const QString& pdf)
    {
        bool ok = false;
        run(QStringLiteral("pdfinfo"), {pdf}, &ok);
        return ok;
    }

    QDir m_dir;
};

// The jobs a queue of the private scheduler finished, and their documents as the scheduler took
// them: its spool folder keeps each one (dNNNNN-001) after the job is done, where the queue's
// device keeps only the last page it printed. Counts the jobs finished after it was made; asks
// the scheduler that CUPS_SERVER names at that moment, whatever CUPS_SERVER says later.
class SpooledJobs final {
public:
    SpooledJobs(const QString& spool, const QString& queue)
        : m_spool(spool), m_queue(queue), m_server(qEnvironmentVariable("CUPS_SERVER")),
          m_before(lastCompleted())
    {
    }

    // The id of the last job the queue finished, or -1.
    int lastCompleted() const
    {
        const QList<int> jobs = completed(-1);
        return jobs.isEmpty() ? -1 : jobs.back();
    }

    QString document(int job) const
    {
        return m_spool.filePath(QStringLiteral("d%1-001").arg(job, 5, 10, QLatin1Char('0')));
    }

    // Waits until `count` jobs have finished since this was made and the queue has drained.
    // Gives back their documents, oldest first, or nothing when they did not come.
    QStringList waitFor(int count, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QList<int> jobs = completed(m_before);
            const bool drained = lpstat({QStringLiteral("-o"), m_queue}).trimmed().isEmpty();
            if (drained && jobs.size() >= count) {
                QStringList documents;
                for (int job : jobs)
                    documents << document(job);
                return documents;
            }
            QTest::qWait(100);
        }
        return {};
    }

private:
    // The ids of the finished jobs after the given one, ascending.
    QList<int> completed(int after) const
    {
        const QString done = lpstat(
            {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), m_queue});
        QList<int> jobs;
        const QRegularExpression id(QStringLiteral("^%1-(\\d+)\\s").arg(m_queue),
                                    QRegularExpression::MultilineOption);
        for (auto it = id.globalMatch(done); it.hasNext();) {
            const int job = it.next().captured(1).toInt();
            if (job > after)
                jobs << job;
        }
        std::sort(jobs.begin(), jobs.end());
        return jobs;
    }

    QString lpstat(const QStringList& arguments) const
    {
        return m_server.isEmpty() ? run(QStringLiteral("lpstat"), arguments)
                                  : run(QStringLiteral("lpstat"),
                                        QStringList{QStringLiteral("-h"), m_server} + arguments);
    }

    QDir m_spool;
    QString m_queue;
    QString m_server;
    int m_before;
};

inline int pageCount(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace orvalin::test
