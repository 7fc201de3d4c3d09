#include "print_submission.h"

#include "cups_library.h"
#include "sheet_page.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QScopeGuard>

#include <cerrno>

namespace orvalin {

namespace {

// libcups asks whether to go on each time the server has been silent this long, so a deadline
// holds to within about this much.
constexpr double silenceSeconds = 0.25;

QString cupsMissing()
{
    return QStringLiteral("Printing needs the CUPS library (libcups2).");
}

QString noServer()
{
    return QStringLiteral("No print server can be reached.");
}

QString noAnswer()
{
    return QStringLiteral("The print server does not answer.");
}

QString noDefault()
{
    return QStringLiteral("No default printer is set up.");
}

QString stopped(const QString& printer)
{
    return QStringLiteral("The printer \"%1\" is stopped.").arg(printer);
}

QString notAccepting(const QString& printer)
{
    return QStringLiteral("The printer \"%1\" is not accepting jobs.").arg(printer);
}

QString refused(const QString& printer, const char* words)
{
    return QStringLiteral("The printer \"%1\" refused the job: %2")
        .arg(printer, QString::fromUtf8(words));
}

QString noPage()
{
    return QStringLiteral("The sheet could not be made into a page.");
}

// After a timeout libcups reports only that its request failed ("No default destination", for
// one), so the note that the time ran out is kept here to give the true reason.
struct Patience {
    QDeadlineTimer giveUpAt;
    bool ranOut = false;
};

int keepWaiting(http_t*, void* data)
{
    auto* patience = static_cast<Patience*>(data);
    if (!patience->giveUpAt.hasExpired())
        return 1;
    patience->ranOut = true;
    return 0;
}

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_CONFLICTING;
}

// The printer's default media: the user's choice (lpoptions) or the printer's own default.
// (libcups' cupsGetDestMediaDefault alone tries US Letter before the printer's default.) Where the
// printer names none, as a queue without a driver file may not, the paper usual where the user
// lives.
QPageSize defaultPageSize(const CupsLibrary& cups, http_t* http, cups_dest_t* dest,
                          cups_dinfo_t* info)
{
    const char* media = cups.getOption("media", dest->num_options, dest->options);
    if (!media) {
        if (ipp_attribute_t* printerDefault = cups.findDestDefault(http, dest, info, "media"))
            media = cups.ippGetString(printerDefault, 0, nullptr);
    }
    cups_size_t size{};
    if ((media && cups.getDestMediaByName(http, dest, info, media, 0, &size)) ||
        cups.getDestMediaDefault(http, dest, info, 0, &size)) {
        if (size.width > 0 && size.length > 0)
            return QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                             QPageSize::Millimeter);
    }
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

// The program asks nobody for a password, so a server that wants one refuses the job, and the
// user is told. libcups' own way would ask on the terminal the program was started from, if it
// has one, and wait there without end.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

} // namespace

std::optional<QString> printOnDefaultPrinter(const SheetState& state, QDeadlineTimer giveUpAt)
{
    const CupsLibrary* loaded = cupsLibrary();
    if (!loaded)
        return cupsMissing();
    const CupsLibrary& cups = *loaded;

    // libcups remembers the server per thread; forgetting it reads CUPS_SERVER and client.conf
    // anew, so a print server set up while the program runs is found.
    cups.setServer(nullptr);
    // Per thread, like the server.
    cups.setPasswordCallback(noPassword, nullptr);
    Patience patience{giveUpAt};
    http_t* http =
        cups.connect(cups.server(), cups.ippPort(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                     int(qMax<qint64>(1, giveUpAt.remainingTime())), nullptr);
    if (!http)
        return errno == ETIMEDOUT || giveUpAt.hasExpired() ? noAnswer() : noServer();
    const auto closeConnection = qScopeGuard([&] { cups.close(http); });
    cups.setTimeout(http, silenceSeconds, keepWaiting, &patience);
    // A step that failed after the server went silent failed for that reason, whatever
    // libcups says.
    const auto failure = [&](const QString& reason) {
        return patience.ranOut ? noAnswer() : reason;
    };

    cups_dest_t* dest = cups.getNamedDest(http, nullptr, nullptr);
    if (!dest)
        return failure(noDefault());
    const auto freeDest = qScopeGuard([&] { cups.freeDests(1, dest); });
    const QString printer = QString::fromLocal8Bit(dest->name);
    const auto option = [&](const char* name) {
        return QByteArray(cups.getOption(name, dest->num_options, dest->options));
    };
    // A stopped queue would hold the job until someone starts it again.
    if (option("printer-state") == QByteArray::number(IPP_PSTATE_STOPPED))
        return stopped(printer);
    if (option("printer-is-accepting-jobs") == "false")
        return notAccepting(printer);

    cups_dinfo_t* info = cups.copyDestInfo(http, dest);
    if (!info)
        return failure(refused(printer, cups.lastErrorString()));
    const auto freeInfo = qScopeGuard([&] { cups.freeDestInfo(info); });
    const QPageSize pageSize = defaultPageSize(cups, http, dest, info);
    if (patience.ranOut)
        return noAnswer();

    QBuffer page;
    page.open(QIODevice::WriteOnly);
    if (!writeSheetPage(state, pageSize, page))
        return noPage();

    // Asked for outright: a queue without a driver file would otherwise print the page in grey.
    cups_option_t* options = nullptr;
    const int optionCount = cups.addOption("print-color-mode", "color", 0, &options);
    const auto freeOptions = qScopeGuard([&] { cups.freeOptions(optionCount, options); });

    int job = 0;
    const ipp_status_t created =
        cups.createDestJob(http, dest, info, &job, printDocumentName, optionCount, options);
    if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return failure(notAccepting(printer));
    if (!succeeded(created))
        return failure(refused(printer, cups.lastErrorString()));
    // A job the server holds without its page is taken back, as long as the server answers.
    auto cancelJob = qScopeGuard([&] {
        if (!patience.ranOut)
            cups.cancelDestJob(http, dest, job);
    });
    const QByteArray& bytes = page.data();
    if (cups.startDestDocument(http, dest, info, job, printDocumentName, CUPS_FORMAT_PDF,
                               optionCount, options, 1) != HTTP_STATUS_CONTINUE ||
        cups.writeRequestData(http, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE ||
        !succeeded(cups.finishDestDocument(http, dest, info)))
        return failure(refused(printer, cups.lastErrorString()));
    cancelJob.dismiss();
    return std::nullopt;
}

} // namespace orvalin
