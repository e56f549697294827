# Starts CUPS when it is not running and makes the cups-pdf queue "PDF" the
# default printer. Printed pages land in $HOME/PDF.
start_pdf_printer() {
    if ! lpstat -r >/dev/null 2>&1; then
        cupsd
        for _ in $(seq 1 40); do
            lpstat -r >/dev/null 2>&1 && break
            sleep 0.25
        done
    fi
    if ! lpstat -p PDF >/dev/null 2>&1; then
        local model
        model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ { print $1; exit }')
        lpadmin -p PDF -E -v cups-pdf:/ -m "$model" 2>/dev/null
    fi
    lpadmin -d PDF
}
