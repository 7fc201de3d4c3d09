#!/bin/bash
# cups-queues.sh STATE_DIR
#
# Adds two queues to a private scheduler that cups-fixture.sh started under STATE_DIR (which allows
# file: devices), both on a file: device and with no driver file (no -m, no -P). Nothing reaches the file (the scheduler
# runs no filter for such a queue); what a test checks is what the scheduler took: the document
# and the job's attributes stay in its spool folder (PreserveJobFiles, a day by default).
#   OrvalinPlain   takes every job
#   OrvalinQuota   allows one kilobyte an hour per user and has had its one job, so the
#                  scheduler refuses the next one when it is created
# Neither becomes the default printer; a test picks one with LPDEST.
set -euo pipefail

state=${1:-}
if [ -z "$state" ]; then
    echo "usage: $0 STATE_DIR" >&2
    exit 2
fi
case "$state" in /*) ;; *) state=$PWD/$state ;; esac
root=$state/root
export CUPS_SERVER=$root/run/cups.sock
unset LPDEST PRINTER
# lpadmin lives in /usr/sbin, which is not on an ordinary user's PATH.
export PATH=/usr/sbin:/sbin:$PATH

log() { echo "[cups-queues] $*"; }
fail() {
    echo "[cups-queues] $*" >&2
    exit 1
}
running() { timeout 5 lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }

running || fail "no scheduler answers on $CUPS_SERVER: run cups-fixture.sh up first"

lpadmin -p OrvalinPlain -E -v file:///dev/null \
    -o printer-error-policy=abort-job -o printer-is-shared=false ||
    fail "lpadmin could not create OrvalinPlain"
lpadmin -p OrvalinQuota -E -v file:///dev/null \
    -o printer-error-policy=abort-job -o printer-is-shared=false \
    -o job-quota-period=3600 -o job-k-limit=1 ||
    fail "lpadmin could not create OrvalinQuota"

# The one job the quota allows, sent and finished, so that it counts.
printf 'the one job this queue allows\n' | lp -d OrvalinQuota -t 'quota filler' >/dev/null ||
    fail "the quota queue took no first job"
for _ in $(seq 100); do
    [ -z "$(lpstat -o OrvalinQuota 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(lpstat -o OrvalinQuota 2>/dev/null)" ] || fail "the quota queue's first job did not finish"
log "queues OrvalinPlain and OrvalinQuota (its quota used up) on $CUPS_SERVER"
