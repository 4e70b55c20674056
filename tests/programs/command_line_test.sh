#!/usr/bin/env bash
# The built programs answer --help, --version and a wrong command line as Linux commands do, on a
# machine without a display: usage: command_line_test.sh GANDROLA GANDROLA_OUTPUT VERSION
set -uo pipefail
gandrola=${1:?gandrola} output=${2:?gandrola-output} version=${3:?version}
failed=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# Runs a program as "NAME: status, first line of standard output, first line of standard error",
# with no display to be had.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$@" >"$out" 2>"$err"
  echo "$?|$(head -1 "$out")|$(head -1 "$err")"
}
expect() {
  local name=$1 expected=$2 actual=$3
  if [[ $actual != "$expected" ]]; then
    echo "FAIL $name: expected \"$expected\", got \"$actual\""
    failed=1
  fi
}

expect "gandrola --version" "0|gandrola $version|" "$(run "$gandrola" --version)"
expect "gandrola --help" "0|Usage: gandrola [OPTION]... [FILE]...|" "$(run "$gandrola" --help)"
expect "gandrola -h after a file" "0|Usage: gandrola [OPTION]... [FILE]...|" "$(run "$gandrola" a.mod -h)"
expect "gandrola --bogus" "2||gandrola: unrecognized option '--bogus'" "$(run "$gandrola" --bogus)"
expect "the usage follows the error" "Usage: gandrola [OPTION]... [FILE]..." "$(sed -n 2p "$err")"
expect "gandrola-output --version" "0|gandrola-output $version|" "$(run "$output" --version)"
expect "gandrola-output --help" "0|Usage: gandrola-output TITLE DIRECTORY INPUT PROGRAM [ARGUMENT]...|" "$(run "$output" --help)"
expect "gandrola-output without words" "2||gandrola-output: missing arguments" "$(run "$output")"
expect "the usage follows the error" "Usage: gandrola-output TITLE DIRECTORY INPUT PROGRAM [ARGUMENT]..." "$(sed -n 2p "$err")"
if [[ -w /dev/full ]]; then
  expect "--help onto a full disk" "1" "$(env -u DISPLAY "$gandrola" --help >/dev/full 2>/dev/null; echo $?)"
fi
exit $failed
