# The whole program under a long seeded run of random user actions (offscreen). Its first few
# print commands go to a private scheduler's healthy queue (cups/cups-fixture.sh); every later one
# fails on purpose and fast: CUPS_SERVER names a socket that nothing listens on, so no real
# printer is ever touched. ORVALIN_MONKEY_SEED replays a run; the seed is printed at the start. Here it is
# fixed, so that every run of the suite walks the same sequence; run tst_monkey by hand without it
# to try a fresh one.
#
# Measured on an 8-core machine: 100,000 actions take about 1 minute in Release and 2.5 minutes
# under AddressSanitizer and UndefinedBehaviorSanitizer (Debug). The sanitizer build runs the
# first 60,000 of the same sequence, about 1.5 minutes, so the monkey stays well under 5 minutes
# per build on a slower CI machine running the suite in parallel.
if(ORVALIN_SANITIZE)
    set(monkey_actions 60000)
else()
    set(monkey_actions 100000)
endif()
set(monkey_cups ${ORVALIN_CUPS_STATE}-monkey)
orvalin_add_cups_scheduler(monkey_cups monkey)
orvalin_add_test(tst_monkey GUI LIBS panel
    ENVIRONMENT
        CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock
        ORVALIN_MONKEY_PRINT_SERVER=${monkey_cups}/root/run/cups.sock
        ORVALIN_MONKEY_PRINT_SPOOL=${monkey_cups}/root/spool
        ORVALIN_MONKEY_ACTIONS=${monkey_actions}
        ORVALIN_MONKEY_SEED=20261214)
set_tests_properties(tst_monkey PROPERTIES
    FIXTURES_REQUIRED monkey_cups
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:"
    TIMEOUT 600)

# The print commands against print servers in every condition, through the whole program. The
# program reads CUPS_SERVER anew for each print, so one run meets them all: a private scheduler
# with a default queue and the extra queues of cups/cups-queues.sh, one with no default printer,
# a socket nothing listens on, and the silent servers the test makes itself.
set(faults_default ${ORVALIN_CUPS_STATE}-faults)
set(faults_nodefault ${ORVALIN_CUPS_STATE}-faults-nodefault)
orvalin_add_cups_scheduler(print_faults_cups faults EXTRA_QUEUES)
orvalin_add_cups_scheduler(print_faults_nodefault faults-nodefault NO_DEFAULT)

orvalin_add_test(tst_print_faults GUI LIBS panel
    ENVIRONMENT
        CUPS_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock
        ORVALIN_FAULT_NO_SERVER=${ORVALIN_CUPS_STATE}-none/cups.sock
        ORVALIN_FAULT_SERVER=${faults_default}/root/run/cups.sock
        ORVALIN_FAULT_NODEFAULT_SERVER=${faults_nodefault}/root/run/cups.sock
        ORVALIN_FAULT_QUEUE=OrvalinPDF
        ORVALIN_FAULT_PDF_OUT=${faults_default}/pdf)
# cupsdisable and cupsreject live in /usr/sbin, off an ordinary user's PATH.
set_tests_properties(tst_print_faults PROPERTIES
    FIXTURES_REQUIRED "print_faults_cups;print_faults_nodefault"
    ENVIRONMENT_MODIFICATION "LPDEST=unset:;PRINTER=unset:;PATH=path_list_prepend:/usr/sbin"
    TIMEOUT 300)
