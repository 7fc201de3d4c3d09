#!/bin/bash
# cups-fixture.sh up|down STATE_DIR [--no-default] [--login]
#
# A private CUPS scheduler for the print tests, run as the calling user (root or not), with
# everything it keeps under STATE_DIR:
#   STATE_DIR/root        the scheduler's configuration, spool, logs, socket and PID
#   STATE_DIR/pdf         where the queue writes what it prints, always the one file page.pdf
#   STATE_DIR/env         CUPS_SERVER=..., QUEUE=..., PDF_OUT=..., PAGE_LOG=... for shell use
#   STATE_DIR/root/log/page_log   a line per finished job: queue, job id, the colour mode it
#                         printed in and its name
# The queue OrvalinPDF is a PDF printer of the fixture's own (orvalin-pdf.ppd beside this script):
# CUPS' filters prepare the job as for any PDF printer, and the PDF they make is written out
# unchanged, so the page holds exactly the pixels the program sent. It is made the scheduler's
# default, unless --no-default is given (a scheduler with a printer but no default printer).
# With --login the scheduler wants a user name and password for every job, from local users too
# (it takes nobody on trust by their socket's credentials), and knows no password anyone could give.
# Queues without a driver file (lpadmin -p Q -E -v file://...) can be added; CUPS runs no filter
# for them, so with a file: device they write nothing, but the page log shows each job.
#
# Writes nothing outside STATE_DIR: the machine's own scheduler, printers and default printer
# are never touched, and down fails when /etc/cups changed while the fixture was up. down stops
# the scheduler by its PID and removes STATE_DIR. Installs nothing: it stops with a message when
# a needed program is missing.
set -euo pipefail

action=${1:-}
state=${2:-}
no_default=0
login=0
usage() {
    echo "usage: $0 up|down STATE_DIR [--no-default] [--login]" >&2
    exit 2
}
if [ -z "$action" ] || [ -z "$state" ]; then
    usage
fi
for option in "${@:3}"; do
    case "$option" in
    --no-default) no_default=1 ;;
    --login) login=1 ;;
    *) usage ;;
    esac
done
case "$state" in /*) ;; *) state=$PWD/$state ;; esac
# down removes STATE_DIR whole, so it must be a folder of this fixture's own.
case "$(basename "$state")" in
orvalin-cups*) ;;
*)
    echo "STATE_DIR must be named orvalin-cups...: $state" >&2
    exit 2
    ;;
esac

queue=OrvalinPDF
root=$state/root
out=$state/pdf
socket=$root/run/cups.sock
pidfile=$root/run/cupsd.pid
ppd=$(dirname "$(readlink -f "$0")")/orvalin-pdf.ppd
etc_before=$state/etc-cups.before
# The administration programs live in /usr/sbin, which is not on an ordinary user's PATH.
export PATH=/usr/sbin:/sbin:$PATH
export CUPS_SERVER=$socket
unset LPDEST PRINTER

log() { echo "[cups-fixture] $*"; }
fail() {
    echo "[cups-fixture] $*" >&2
    exit 1
}
# 'lpstat -r' exits 0 even when nothing answers; its text tells.
running() { timeout 5 lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }

# Every entry of /etc/cups with its kind, mode and owner, and for files their size, time and
# checksum. (A folder's time changes with any file anyone adds, so it is left out.)
etc_cups_listing() {
    find /etc/cups \( -type d -printf '%p %y %m %u\n' \) -o -printf '%p %y %m %u %s %T@\n' \
        2>/dev/null | sort
    find /etc/cups -type f -readable -exec md5sum {} + 2>/dev/null | sort -k2
}

# What changed in /etc/cups since up, by name.
etc_cups_changes() {
    diff "$etc_before" <(etc_cups_listing) | sed -n 's/^[<>] //p' |
        awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^\/etc\/cups/) { print $i; break } }' |
        sed 's|^/etc/cups/*||' | sort -u
}

# Only the cupsd this fixture started: the PID must still be a cupsd reading STATE_DIR's files.
stop_daemon() {
    local pid
    [ -s "$pidfile" ] || return 0
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null && grep -qx cupsd "/proc/$pid/comm" 2>/dev/null &&
        tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$root/etc/cupsd.conf"; then
        kill -TERM "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
        log "stopped cupsd $pid"
    fi
    rm -f "$pidfile"
}

down() {
    local changes=
    if running; then
        cancel -a "$queue" 2>/dev/null || true
        lpadmin -x "$queue" 2>/dev/null || true
    fi
    stop_daemon
    [ -f "$etc_before" ] && changes=$(etc_cups_changes || true)
    rm -rf "$state"
    [ -z "$changes" ] || fail "/etc/cups changed while the fixture was up: ${changes//$'\n'/ }"
}

up() {
    for program in /usr/sbin/cupsd lpadmin lpstat cupsenable cupsaccept pdfinfo pdftoppm \
        /usr/lib/cups/filter/pdftopdf "$ppd"; do
        if ! command -v "$program" >/dev/null 2>&1 && [ ! -e "$program" ]; then
            fail "missing $program: install cups-daemon cups-client cups-filters poppler-utils" \
                "(the project's setup script does)"
        fi
    done
    [ ${#socket} -lt 100 ] || fail "socket path too long for a unix socket: $socket"

    down # leftovers of an earlier run that did not clean up
    mkdir -p "$root"/etc/ppd "$root"/etc/ssl "$root"/spool/tmp "$root"/cache "$root"/run \
        "$root"/log "$out"
    # Run as root, the scheduler's filters run as lp and must reach the spool.
    chmod 755 "$state" "$root"
    etc_cups_listing >"$etc_before"

    # Run by an ordinary user, the scheduler grants administration to that user's group over
    # the local socket (PeerCred), and file: device URIs write as that user.
    cat >"$root/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $socket
Browsing No
WebInterface No
PageLogFormat %p %j %{print-color-mode} %{job-name}
<Location />
  Order allow,deny
</Location>
<Policy default>
$([ $login = 1 ] && printf '%s\n' \
        '  <Limit Create-Job Print-Job Print-URI Send-Document Validate-Job>' \
        '    AuthType Basic' '    Require valid-user' '    Order deny,allow' '  </Limit>')
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$root/etc/cups-files.conf" <<CONF
SystemGroup $(id -gn)
PeerCred $(if [ $login = 1 ]; then echo off; else echo on; fi)
FileDevice Yes
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/run
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
CONF
    # In the foreground of a process of its own, so its PID is known and only it is stopped;
    # detached from this script's output, which ctest and the tests' scripts wait on. (-l would
    # exit when idle.)
    # shellcheck disable=SC2016
    setsid bash -c 'echo $$ >"$0"; exec /usr/sbin/cupsd -f -c "$1" -s "$2"' \
        "$pidfile" "$root/etc/cupsd.conf" "$root/etc/cups-files.conf" \
        </dev/null >>"$root/log/cupsd.out" 2>&1 &
    # Should a later step fail, the scheduler goes with it rather than outliving the test.
    trap 'stop_daemon' EXIT
    for _ in $(seq 100); do
        running && break
        sleep 0.1
    done
    running || {
        tail -n 20 "$root/log/error_log" "$root/log/cupsd.out" >&2 2>/dev/null || true
        fail "the private cupsd did not start"
    }

    # -E after -p enables the queue (before it, -E asks for encryption). A failed job is
    # dropped rather than retried, so a test sees it at once. lpadmin warns that driver files
    # are deprecated; only a failure is shown.
    local errors
    errors=$(lpadmin -p "$queue" -E -v "file://$out/page.pdf" -P "$ppd" \
        -o printer-error-policy=abort-job -o printer-is-shared=false 2>&1) ||
        fail "lpadmin could not create the queue $queue: $errors"
    cupsenable "$queue"
    cupsaccept "$queue"
    if [ $no_default = 0 ]; then
        lpadmin -d "$queue"
        [ "$(lpstat -d 2>&1)" = "system default destination: $queue" ] ||
            fail "the default printer is not $queue: $(lpstat -d 2>&1)"
    fi
    printf 'CUPS_SERVER=%s\nQUEUE=%s\nPDF_OUT=%s\nPAGE_LOG=%s\n' "$socket" "$queue" "$out" \
        "$root/log/page_log" >"$state/env"
    trap - EXIT
    log "private cupsd on $socket, queue $queue$([ $no_default = 0 ] && echo ' (default)')," \
        "printing into $out/page.pdf"
}

case "$action" in
up) up ;;
down) down ;;
*) usage ;;
esac
