# SPDX-License-Identifier: GPL-3.0-or-later
# Starts CUPS when it is not running and makes the cups-pdf queue "PDF" the
# default printer. Printed pages land in $HOME/PDF.
cups_running() {
    # lpstat -r exits with 0 either way; its words tell.
    lpstat -r 2>/dev/null | grep -q '^scheduler is running'
}

start_pdf_printer() {
    if ! cups_running; then
        cupsd
    fi
    local i
    for i in $(seq 1 60); do
        cups_running && break
        sleep 0.25
    done
    if ! lpstat -p PDF >/dev/null 2>&1; then
        local model
        # awk reads to the end: an early exit would break the pipe under pipefail.
        model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ && !found { print $1; found = 1 }')
        if [ -z "$model" ]; then
            echo "start_pdf_printer: no cups-pdf printer model found" >&2
            return 1
        fi
        # lpadmin warns that printer drivers are deprecated; the queue works.
        lpadmin -p PDF -E -v cups-pdf:/ -m "$model" 2>&1 | grep -v -i deprecated >&2 || true
    fi
    lpadmin -d PDF
}
