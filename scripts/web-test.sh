#!/usr/bin/env bash
# The browser build's test: builds build/web (scripts/web.sh --no-serve) and plays its first
# level in headless Chromium, then reloads the page on the same browser profile and checks the
# saved stars and gold (tests/web/browser_test.js; screenshots and Chromium's logs in
# build/web-test/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --no-serve
node tests/web/browser_test.js build/web build/web-test
