/*
 * Loads libcups at run time and fills the function table once. cupsLibrary keeps the result in a
 * function-local static, so loading and resolving happen on the first call, and every later call
 * returns the same pointer or the same null. Resolution is all or nothing: the && chain stops at
 * the first missing symbol, and a partly filled table is dropped.
 */
#include "cups_library.h"

#include <QLibrary>

#include <optional>

namespace orvalin {

namespace {

// Casts the untyped symbol address to the slot's own function-pointer type and reports whether the
// name was found.
template <typename Function> bool resolve(QLibrary& library, Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(library.resolve(name));
    return slot != nullptr;
}

std::optional<CupsLibrary> loadCupsLibrary()
{
    // Never unloaded: the table stays valid for the life of the program.
    static QLibrary library(QStringLiteral("cups"), 2);
    // The version argument 2 makes QLibrary look for libcups.so.2; if loading fails there is no
    // table.
    if (!library.load())
        return std::nullopt;
    // Value-initialised, so every slot starts null before it is resolved.
    CupsLibrary cups{};
    const bool complete = resolve(library, cups.setServer, "cupsSetServer") &&
                          resolve(library, cups.server, "cupsServer") &&
                          resolve(library, cups.ippPort, "ippPort") &&
                          resolve(library, cups.encryption, "cupsEncryption") &&
                          resolve(library, cups.setPasswordCallback, "cupsSetPasswordCB2") &&
                          resolve(library, cups.connect, "httpConnect2") &&
                          resolve(library, cups.setTimeout, "httpSetTimeout") &&
                          resolve(library, cups.close, "httpClose") &&
                          resolve(library, cups.getNamedDest, "cupsGetNamedDest") &&
                          resolve(library, cups.freeDests, "cupsFreeDests") &&
                          resolve(library, cups.getOption, "cupsGetOption") &&
                          resolve(library, cups.addOption, "cupsAddOption") &&
                          resolve(library, cups.freeOptions, "cupsFreeOptions") &&
                          resolve(library, cups.copyDestInfo, "cupsCopyDestInfo") &&
                          resolve(library, cups.freeDestInfo, "cupsFreeDestInfo") &&
                          resolve(library, cups.findDestDefault, "cupsFindDestDefault") &&
                          resolve(library, cups.getDestMediaByName, "cupsGetDestMediaByName") &&
                          resolve(library, cups.getDestMediaDefault, "cupsGetDestMediaDefault") &&
                          resolve(library, cups.ippGetString, "ippGetString") &&
                          resolve(library, cups.createDestJob, "cupsCreateDestJob") &&
                          resolve(library, cups.startDestDocument, "cupsStartDestDocument") &&
                          resolve(library, cups.writeRequestData, "cupsWriteRequestData") &&
                          resolve(library, cups.finishDestDocument, "cupsFinishDestDocument") &&
                          resolve(library, cups.cancelDestJob, "cupsCancelDestJob") &&
                          resolve(library, cups.lastError, "cupsLastError") &&
                          resolve(library, cups.lastErrorString, "cupsLastErrorString");
    return complete ? std::optional<CupsLibrary>(cups) : std::nullopt;
}

} // namespace

const CupsLibrary* cupsLibrary()
{
    // A function-local static is initialised exactly once even when threads race, so the library
    // is loaded at most once; a failed load is remembered and never retried.
    static const std::optional<CupsLibrary> cups = loadCupsLibrary();
    return cups ? &*cups : nullptr;
}

} // namespace orvalin
