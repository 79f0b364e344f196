# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker with its cache named after the program's own bytes.
file(SHA256 ${SITE}/tutor.wasm WASM_HASH)
file(SHA256 ${SITE}/tutor.js SCRIPT_HASH)
string(SUBSTRING "${WASM_HASH}${SCRIPT_HASH}" 0 16 SITE_VERSION)
set(SITE_VERSION "${SITE_VERSION}")
configure_file(${IN} ${OUT} @ONLY)
