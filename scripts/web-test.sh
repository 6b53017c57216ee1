#!/usr/bin/env bash
# The browser build's test: builds build/web (scripts/web.sh --no-serve), runs the float reader's
# cases on the browser build's C++ library under Node, and plays the page's first
# level in headless Chromium, then reloads the page on the same browser profile and checks the
# saved stars and gold (tests/web/browser_test.js; screenshots and Chromium's logs in
# build/web-test/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --no-serve
cmake --build build/web --target float_text_check
node build/web/tests/web/float_text_check.js
node tests/web/browser_test.js build/web build/web-test
