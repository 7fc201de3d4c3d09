#pragma once

// libcups, opened at the first print instead of linked: most runs never print, and the library
// with all it pulls in (GnuTLS, Kerberos, Avahi ...) would otherwise be loaded at every start-up.
// The functions printing calls are resolved once into this table, typed from libcups' own header.

#include <cups/cups.h>

namespace orvalin {

struct CupsLibrary {
    decltype(&::cupsSetServer) setServer;
    decltype(&::cupsServer) server;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsSetPasswordCB2) setPasswordCallback;
    decltype(&::httpConnect2) connect;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::httpClose) close;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsAddOption) addOption;
    decltype(&::cupsFreeOptions) freeOptions;
    decltype(&::cupsCopyDestInfo) copyDestInfo;
    decltype(&::cupsFreeDestInfo) freeDestInfo;
    decltype(&::cupsFindDestDefault) findDestDefault;
    decltype(&::cupsGetDestMediaByName) getDestMediaByName;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault;
    decltype(&::ippGetString) ippGetString;
    decltype(&::cupsCreateDestJob) createDestJob;
    decltype(&::cupsStartDestDocument) startDestDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDestDocument) finishDestDocument;
    decltype(&::cupsCancelDestJob) cancelDestJob;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
};

// Opens libcups (its soname, libcups.so.2) and resolves the table on the first call, from any
// thread; later calls give the same table. Null when the library or a function is missing.
const CupsLibrary* cupsLibrary();

} // namespace orvalin
