#!/bin/sh
# Runs the program as on a machine without any display and checks its exit code and output.
#   run_without_display.sh PROGRAM EXPECTED_EXIT_CODE EXPECTED_TEXT ARGUMENTS...
program=$1 expected=$2 text=$3
shift 3
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1)
code=$?
printf '%s\n' "$output"
if [ "$code" -ne "$expected" ]; then
    echo "exit code $code, expected $expected" >&2
    exit 1
fi
case $output in
*"$text"*) ;;
*)
    echo "\"$text\" not in the output" >&2
    exit 1
    ;;
esac
