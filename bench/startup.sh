#!/usr/bin/env bash
# Start-up speed of list_demo, which is its whole speed: one short run. The floor is the physical
# limit: a fully static C program that writes the same 194 bytes with one write() and runs "pause"
# through system(), so it has no dynamic loading, no C++ runtime and no list. This builds the
# floor and the release program, times them in alternating rounds with hyperfine (Debian package
# hyperfine), and prints each program's median and its ratio to the floor's median.
#
#   bench/startup.sh [ROUNDS [RUNS]]   ROUNDS rounds (default 10) of RUNS runs each (default 40)
#
# The default build's program is timed too, when build/list_demo exists. Every program is timed as
# a copy in one scratch folder: where a file lies can change how fast it starts, which would be
# measured as the program's. Not run by CI: times depend on the machine and on what else it is
# doing.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10}
runs=${2:-40}

command -v hyperfine >/dev/null || { echo "startup.sh: needs hyperfine (Debian: hyperfine)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --preset release >/dev/null
cmake --build --preset release --target list_demo >/dev/null

# Bytes as a C string literal of hex escapes.
escape() {
    od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\) */\\x\1/g'
}
# The floor writes the expected listing, byte for byte, as one string.
escaped=$(escape <tests/expected_listing.txt)
{
    printf '#include <stdlib.h>\n#include <unistd.h>\n\nstatic const char listing[] = "%s";\n' "$escaped"
    printf '\nint main(void)\n{\n'
    printf '    if (write(1, listing, sizeof listing - 1) < 0) {\n        return 1;\n    }\n'
    printf '    (void)system("pause");\n    return 0;\n}\n'
} >"$work/floor.c"
cc -O2 -static -o "$work/floor" "$work/floor.c"
# The same with C++'s streams: what any static C++ program that prints with std::cout pays, before
# it does anything with a list. It flushes where list_demo does: at each std::endl, which ends
# lines 5, 8, 11 and 14, and once before the pause.
{
    printf '#include <cstdlib>\n#include <iostream>\n\nint main()\n{\n'
    for lines in 1,5 6,8 9,11 12,14 15,16; do
        printf '    std::cout << "%s" << std::flush;\n' "$(sed -n "${lines}p" tests/expected_listing.txt | escape)"
    done
    printf '    (void)std::system("pause");\n    return 0;\n}\n'
} >"$work/iostream.cpp"
c++ -O2 -static -o "$work/iostream" "$work/iostream.cpp"
for program in floor iostream; do
    cmp <("$work/$program" 2>/dev/null) tests/expected_listing.txt ||
        { echo "startup.sh: the $program program does not write the listing" >&2; exit 1; }
done

names=(floor iostream release)
cp build-release/list_demo "$work/release"
if [[ -x build/list_demo ]]; then
    names+=(default)
    cp build/list_demo "$work/default"
fi

# "pause" is looked up on an empty PATH, so every program pays the same failed lookup.
mkdir "$work/empty"
export PATH="$work/empty:/usr/bin:/bin"
for ((round = 0; round < rounds; round++)); do
    # Alternate the order, so that neither program always runs first.
    order=("${!names[@]}")
    if ((round % 2)); then
        order=($(printf '%s\n' "${order[@]}" | tac))
    fi
    commands=()
    for i in "${order[@]}"; do
        commands+=(-n "${names[i]}" "$work/${names[i]}")
    done
    hyperfine -N --warmup 5 --runs "$runs" --style none --export-csv "$work/round.csv" \
        "${commands[@]}" >/dev/null 2>&1
    # CSV columns: command,mean,stddev,median,...; keep each program's median, in seconds.
    tail -n +2 "$work/round.csv" | cut -d, -f1,4 >>"$work/medians.csv"
done

median_of() {
    grep "^$1," "$work/medians.csv" | cut -d, -f2 | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
floor=$(median_of floor)
echo "$rounds alternating rounds of $runs runs; median time of one run, and its ratio to the floor:"
for name in "${names[@]}"; do
    median=$(median_of "$name")
    awk -v n="$name" -v m="$median" -v f="$floor" 'BEGIN { printf "  %-8s %8.3f ms  %5.2f\n", n, m * 1000, m / f }'
done
