#!/usr/bin/env bash
# Setup, build both module flavours and the platform, run every test, then list the skipped
# tests under the reason each gave.
# With KORVEL_CI_SANITIZE=1 (CI) the demo and the session tests then run again under
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh, in build-asan).
# With KORVEL_WERROR=1 (CI) a compiler warning fails the build.
# With KORVEL_CHECK_HOME=1 (CI) the tests run with a fresh, empty home and temporary folder,
# and a file any test leaves there, or in the checkout outside the build folders, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
BUILD_DIR="$BUILD_DIR" scripts/setup.sh
# ctest writes the file inside the build folder.
results=Testing/test-results.xml
rm -f "$BUILD_DIR/$results"
# Tests keep their temporary files in the build tree; each run starts without the last one's.
rm -rf "$BUILD_DIR/test-tmp"
mkdir -p "$BUILD_DIR/test-tmp"
status=0
# Files of the checkout that git does not track, build folders aside.
untracked() {
  git ls-files --others --directory 2>/dev/null | grep -v '^build' | sort || true
}
if [ "${KORVEL_CHECK_HOME:-0}" = 1 ]; then
  fresh_home="$(mktemp -d)"
  fresh_tmp="$(mktemp -d)"
  before="$(untracked)"
  HOME="$fresh_home" TMPDIR="$fresh_tmp" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --output-junit "$results" || status=$?
  left="$(cd "$fresh_home" && find . -mindepth 1 | head -n 20; cd "$fresh_tmp" && find . -mindepth 1 | head -n 20)"
  left+="$(comm -13 <(echo "$before") <(untracked) | head -n 20)"
  rm -rf "$fresh_home" "$fresh_tmp"
  if [ -n "$left" ]; then
    echo "test.sh: the tests wrote outside their build tree (home, temporary folder or checkout):" >&2
    echo "$left" >&2
    [ "$status" -ne 0 ] || status=1
  fi
else
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --output-junit "$results" || status=$?
fi
if [ -f "$BUILD_DIR/$results" ]; then
  echo
  scripts/skipped_tests.py "$BUILD_DIR/$results"
fi
[ "$status" -eq 0 ] || exit "$status"
if [ "${KORVEL_CI_SANITIZE:-0}" = 1 ]; then
  scripts/sanitize.sh
fi
