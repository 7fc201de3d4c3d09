#!/bin/bash
# cups-fixture.sh up|down STATE_DIR [--no-default]
#
# A private CUPS scheduler for the print tests, with everything it keeps under STATE_DIR:
#   STATE_DIR/root        the scheduler's configuration, spool, logs and socket
#   STATE_DIR/pdf         where the PDF queue writes its files
#   STATE_DIR/env         CUPS_SERVER=..., QUEUE=..., PDF_OUT=... for shell use
# The queue prints through cups-pdf into STATE_DIR/pdf and is made the scheduler's default,
# unless --no-default is given (a scheduler with a printer but no default printer).
# The machine's own scheduler, printers and default printer are never touched. The only file
# written outside STATE_DIR is cups-pdf's instance configuration, /etc/cups/cups-pdf-<i>.conf
# (cups-pdf reads it from nowhere else); <i> is derived from STATE_DIR. down removes it and
# STATE_DIR itself.
# Installs nothing: it stops with a message when a needed program is missing.
set -euo pipefail

action=${1:-}
state=${2:-}
no_default=0
[ "${3:-}" = --no-default ] && no_default=1
if [ -z "$action" ] || [ -z "$state" ]; then
    echo "usage: $0 up|down STATE_DIR [--no-default]" >&2
    exit 2
fi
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
instance=orvalin$(printf '%s' "$state" | md5sum | cut -c1-10)
instance_conf=/etc/cups/cups-pdf-$instance.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd # the _opt PPD overrides the instance conf
export CUPS_SERVER=$socket
unset LPDEST PRINTER

log() { echo "[cups-fixture] $*"; }
fail() {
    echo "[cups-fixture] $*" >&2
    exit 1
}
# 'lpstat -r' exits 0 even when nothing answers; its text tells.
running() { timeout 5 lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }

stop_daemon() {
    local pidfile=$root/run/cupsd.pid pid
    [ -s "$pidfile" ] || return 0
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null && grep -qx cupsd "/proc/$pid/comm" 2>/dev/null; then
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
    if running; then
        cancel -a "$queue" 2>/dev/null || true
        lpadmin -x "$queue" 2>/dev/null || true
    fi
    stop_daemon
    rm -f "$instance_conf"
    rm -rf "$state"
}

up() {
    for program in /usr/sbin/cupsd lpadmin lpstat cupsenable cupsaccept pdfinfo pdftoppm \
        /usr/lib/cups/backend/cups-pdf "$ppd"; do
        if ! command -v "$program" >/dev/null 2>&1 && [ ! -e "$program" ]; then
            fail "missing $program: install cups-daemon cups-client printer-driver-cups-pdf" \
                "ghostscript poppler-utils (the project's setup script does)"
        fi
    done
    [ ${#socket} -lt 100 ] || fail "socket path too long for a unix socket: $socket"

    down # leftovers of an earlier run that did not clean up
    mkdir -p "$root"/etc/ppd "$root"/etc/ssl "$root"/spool/tmp "$root"/spool/cups-pdf \
        "$root"/cache "$root"/run "$root"/log "$out"
    chmod 755 "$state" "$root" # the scheduler's filters run unprivileged and must reach the spool
    chmod 1777 "$out"          # the PDF is written as the job's owner
    find "$out" -mindepth 1 -delete

    cat >"$root/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $socket
Browsing No
WebInterface No
<Location />
  Order allow,deny
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$root/etc/cups-files.conf" <<CONF
SystemGroup root lpadmin
PeerCred on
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
    # Plain daemon mode: ready when the command returns. (-l would exit when idle.)
    /usr/sbin/cupsd -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf"
    for _ in $(seq 100); do
        running && break
        sleep 0.1
    done
    running || {
        tail -n 20 "$root/log/error_log" >&2 2>/dev/null || true
        fail "the private cupsd did not start"
    }

    # Label 1 and TitlePref 1: the file is job_<id>-<document name>.pdf. GSCall is the package's
    # own call without its resampling of large images, so the PDF keeps every pixel (and colour)
    # that the program sent.
    cat >"$instance_conf" <<CONF
Out $out
AnonDirName $out
Spool $root/spool/cups-pdf
Log $root/log
Label 1
TitlePref 1
UserUMask 0022
Grp lpadmin
LogType 3
PDFVer 1.4
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/PageByPage -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -dDownsampleColorImages=false -c -f %s
CONF
    # -E after -p enables the queue (before it, -E asks for encryption). A failed job is
    # dropped rather than retried, so a test sees it at once.
    lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" \
        -o printer-error-policy=abort-job -o printer-is-shared=false 2>/dev/null ||
        fail "lpadmin could not create the queue $queue"
    cupsenable "$queue"
    cupsaccept "$queue"
    if [ $no_default = 0 ]; then
        lpadmin -d "$queue"
        [ "$(lpstat -d 2>&1)" = "system default destination: $queue" ] ||
            fail "the default printer is not $queue: $(lpstat -d 2>&1)"
    fi
    printf 'CUPS_SERVER=%s\nQUEUE=%s\nPDF_OUT=%s\n' "$socket" "$queue" "$out" >"$state/env"
    log "private cupsd on $socket, queue $queue$([ $no_default = 0 ] && echo ' (default)')," \
        "PDFs in $out"
}

case "$action" in
up) up ;;
down) down ;;
*)
    echo "usage: $0 up|down STATE_DIR [--no-default]" >&2
    exit 2
    ;;
esac
