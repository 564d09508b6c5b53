#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the program's sources,
# in parallel over build-tests/compile_commands.json, and fails on any
# warning. The tests are left out by default: their fixtures and macro-heavy
# files take about twice as long as the whole program and ship nothing.
#   scripts/check-tidy.sh              the program's sources (what the test run checks)
#   scripts/check-tidy.sh --with-tests the program's and the tests' sources
#   scripts/check-tidy.sh FILE...      only these translation units
# TIDY_JOBS sets the number of parallel runs (default: CMAKE_BUILD_PARALLEL_LEVEL,
# else the number of CPUs).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
database=build-tests/compile_commands.json
if [ ! -f "$database" ]; then
  echo "check-tidy: $database is missing; configure build-tests first (scripts/test.sh does)" >&2
  exit 2
fi

with_tests=0
files=()
for argument in "$@"; do
  case "$argument" in
    --with-tests) with_tests=1 ;;
    *) files+=("$(realpath "$argument")") ;;
  esac
done
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(python3 - "$database" "$root" "$with_tests" <<'PY'
import json, os, sys
database, root, with_tests = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
skipped = ("build", "bench/", "fuzz/") + (() if with_tests else ("tests/",))
seen = set()
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if relative.startswith("..") or relative.startswith(skipped) or path in seen:
        continue
    seen.add(path)
    print(path)
PY
  )
fi

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
started=$SECONDS
export logs
printf '%s\0' "${files[@]}" |
  xargs -0 -P "${TIDY_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" -I{} sh -c \
    'clang-tidy -p build-tests --quiet "$1" >"$logs/$(echo "$1" | tr / _).log" 2>&1 || true' _ {}

# A header's warning comes once per file that includes it: each is shown once.
warnings="$(cat "$logs"/*.log | sed 's/\x1b\[[0-9;]*m//g' |
  grep -E "^$root/.*: (warning|error): " | sed "s|^$root/||" | sort -u || true)"
echo "check-tidy: ${#files[@]} files in $((SECONDS - started)) s"
if [ -n "$warnings" ]; then
  echo "$warnings"
  echo "check-tidy: $(echo "$warnings" | wc -l) warning(s); fix each or justify it (NOLINT with its reason)" >&2
  exit 1
fi
