#!/usr/bin/env bash
# Static analysis of the program's own sources: clang-tidy with the checks
# listed in .clang-tidy, then cppcheck. Reads the compile commands of the
# sanitizer and the Windows builds (configured if they are not).
cd "$(dirname "$0")/.."
. scripts/sections.sh

# The compile commands are all it needs: configuring is enough.
[ -f build/asan/compile_commands.json ] || cmake --preset asan >/dev/null
[ -f build/windows/compile_commands.json ] || cmake --preset windows >/dev/null

section "clang-tidy"
clang_tidy=clang-tidy-22
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
log=$work/log
# clang-tidy analyses a file once for each compile command it is given, and
# some sources are built into more than one target (the service's into its
# tests, the command line's into the fuzz targets and the plain copy of the
# sanitizer build): one command a file, the first. A test program's
# precompiled header may not be built yet, and it is no part of the file:
# its options are left out.
one_command_a_file() {
  mkdir -p "$2"
  python3 -c 'import json, re, sys
pch = re.compile(r" -Winvalid-pch| -Xclang -include-pch -Xclang \S+| -Xclang -include -Xclang \S+cmake_pch\.hxx| -include \S+cmake_pch\.hxx")
commands = {}
for command in json.load(open(sys.argv[1])):
    command["command"] = pch.sub("", command["command"])
    commands.setdefault(command["file"], command)
json.dump(list(commands.values()), open(sys.argv[2], "w"), indent=1)' "$1/compile_commands.json" "$2/compile_commands.json"
}
# Read once, at the start: the builds may configure themselves again meanwhile.
one_command_a_file build/asan "$work/linux"
one_command_a_file build/windows "$work/windows"
status=0
# Units named *_other are built for systems the project does not build and are
# left out. The Windows window (src/win), units named *_windows, and the
# Windows parts of the others are built for Windows only: they are checked
# with the MinGW-w64 build's compile commands (configuring it is enough),
# clang taking MinGW-w64's C++ headers.
git ls-files -- 'src/*.cpp' ':!src/win/**' ':!src/**/*_windows.cpp' ':!src/**/*_other.cpp' | xargs -P "$(nproc)" -n 1 "$clang_tidy" -p "$work/linux" --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=$?
mingw_gcc=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
windows_units=$({ git ls-files -- 'src/win/*.cpp' 'src/**/*_windows.cpp'; git grep -l -e _WIN32 -- 'src/*.cpp'; } | sort -u |
  while read -r unit; do grep -q "\"file\": \".*/$unit\"" "$work/windows/compile_commands.json" && echo "$unit"; done)
echo "$windows_units" | xargs -P "$(nproc)" -n 1 "$clang_tidy" -p "$work/windows" --quiet \
  --extra-arg=-Wno-unknown-warning-option --extra-arg=--target=x86_64-w64-mingw32 \
  --extra-arg=-isystem"$mingw_gcc/include/c++" --extra-arg=-isystem"$mingw_gcc/include/c++/x86_64-w64-mingw32" \
  >>"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy found problems"; exit 1; }

section "cppcheck"
cppcheck --std=c++20 --language=c++ -I src --enable=warning,performance,portability \
  --inline-suppr --error-exitcode=1 --quiet src
