#!/usr/bin/env bash
# The Debian package as a teacher's machine meets it: built by
# scripts/package.sh, its control fields and files, unpacked into a scratch
# root (dpkg -x) and its launcher started there for fresh users, without a
# window and in a window under Xvfb, at the main menu and, as
# "vlab-course NAME K", at a lesson's topic. Every start must make the
# user's own course directory with the data files, and VLABPATH.TXT must
# land there, never in the package's directories. The picture launcher,
# vlab-course-picture, pictures every program as such a user, with relative
# paths taken from the user's current directory.
#
# As root, with CI or VLAB_PACKAGE_APT_INSTALL=1 in the environment, the
# package is also installed for real with apt-get, run, and purged again
# (only when it is not installed already; VLAB_PACKAGE_APT_INSTALL=0 turns
# that off).
#
#   tests/package/package_test.sh [PACKAGE.deb]
#
# Ends with the line "N passed, N failed"; exit status 1 on any failure.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo=$(pwd)
here=$repo/tests/package

passed=0 failed=0
pass() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
# expect WHAT COMMAND...: one check, passed when COMMAND succeeds.
expect() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
    echo "$passed passed, $failed failed"
    ((failed == 0))
    exit
}

scratch=$(mktemp -d)
chmod 755 "$scratch"  # the unprivileged user below must reach into it
apt_installed=no
cleanup() {
    if [[ $apt_installed == yes ]]; then
        apt-get purge -y -q -o DPkg::Lock::Timeout=300 vlab-course >/dev/null 2>&1
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# ---- The package --------------------------------------------------------------

if (($# > 0)); then
    deb=$(realpath "$1")
elif ! deb=$(scripts/package.sh | tail -1) || [[ ! -f "$deb" ]]; then
    fail "scripts/package.sh builds the package"
    finish
fi
pass "the package is built: $deb"

course=$repo/build-course/course
# The course build's directory is the reference: every program and data file
# a student runs from a source build belongs in the package.
mapfile -t programs < <(find "$course" -maxdepth 1 -type f -perm -u+x -printf '%f\n' | sort)
mapfile -t data_files < <(find "$course" -maxdepth 1 -type f ! -perm -u+x ! -name VLABPATH.TXT -printf '%f\n' | sort)
if ((${#programs[@]} < 9 || ${#data_files[@]} == 0)); then
    fail "build-course/course holds the programs and data files (found ${#programs[@]} programs, ${#data_files[@]} data files)"
    finish
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect "the package is named vlab-course" test "$(field Package)" = vlab-course
expect "the package is for this machine's architecture" test "$(field Architecture)" = "$(dpkg --print-architecture)"

# The run-time libraries, and nothing a build or a test needs.
mapfile -t depends < <(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep .)
for needed in libsdl2-2.0-0 libpng16-16; do
    expect "the package depends on $needed" grep -qx "$needed" < <(printf '%s\n' "${depends[@]}")
done
unexpected=()
for name in "${depends[@]}"; do
    case $name in
        libc6 | libgcc-s1 | libstdc++6 | libsdl2-2.0-0 | libpng16-16) ;;
        *) unexpected+=("$name") ;;
    esac
done
expect "the package depends on no other package (found: ${unexpected[*]:-none})" test ${#unexpected[@]} -eq 0

# Debian's policy checks: no error or warning (lintian's informational
# notes are left to the reader).
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err"
status=$?  # 1: errors found, 2: lintian itself failed
lintian_tags=$(grep -E '^[EW]: ' "$scratch/lintian.txt")
expect "lintian runs and finds no error or warning (status $status, found: ${lintian_tags:-none})" \
    test -z "$lintian_tags" -a $status -eq 0
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./')
expect "every file lies under /usr (found: ${outside:-none})" test -z "$outside"

root=$scratch/root
dpkg -x "$deb" "$root"
lib=$root/usr/lib/vlab-course
launcher=$root/usr/bin/vlab-course

# Exactly the build's programs and data files, and nothing written by a run.
expect "the library directory holds exactly the build's programs and data files" \
    diff <(printf '%s\n' "${programs[@]}" "${data_files[@]}" | sort) <(ls "$lib" | sort)
for program in "${programs[@]}"; do
    [[ -x $lib/$program ]] || fail "$program is installed executable"
done
unstripped=()
for program in "${programs[@]}"; do
    readelf -S "$lib/$program" | grep -q '\.debug_info' && unstripped+=("$program")
done
expect "the programs are stripped (not: ${unstripped[*]:-none})" test ${#unstripped[@]} -eq 0
build_paths=$(grep -rl -F "$repo/build" "$root" 2>/dev/null)
expect "no installed file names the build directory (found: ${build_paths:-none})" test -z "$build_paths"

expect "the launcher is installed executable on the PATH" test -x "$launcher"
picture=$root/usr/bin/vlab-course-picture
expect "the picture launcher is installed executable on the PATH" test -x "$picture"
desktop=$root/usr/share/applications/vlab-course.desktop
expect "the desktop entry is valid" desktop-file-validate "$desktop"
exec_command=$(sed -n 's/^Exec=//p' "$desktop")
expect "the desktop entry starts the launcher (Exec=$exec_command)" test "$exec_command" = vlab-course
icon=$(sed -n 's/^Icon=//p' "$desktop")
icons=$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.*" 2>/dev/null)
expect "the desktop entry's icon $icon is installed" test -n "$icons"
copyright=$root/usr/share/doc/vlab-course/copyright
expect "the copyright file carries the font's licence" grep -q "SIL Open Font License" "$copyright"
# The course's own licence, word for word as LICENSE has it.
carries_course_licence() {
    grep -qx "Copyright (c) 2027 The Benchlab Plus course team" "$copyright" &&
        grep -qx "MIT License" "$copyright" && [[ $(<"$copyright") == *"$(<"$repo/LICENSE")"* ]]
}
expect "the copyright file carries the course's MIT licence, LICENSE in full" carries_course_licence

# ---- The launcher without a window -------------------------------------------

# As root, the launcher runs as an unprivileged user, as a student would: it
# then cannot write into the package's directories even by mistake.
as_student() {
    if (($(id -u) == 0)); then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else
        "$@"
    fi
}
# new_home NAME: a fresh home directory the student owns.
new_home() {
    mkdir -p "$scratch/$1"
    (($(id -u) == 0)) && chown 65534:65534 "$scratch/$1"
    echo "$scratch/$1"
}
# same_files DIR: DIR holds a byte-identical copy of every data file.
same_files() {
    local name
    for name in "${data_files[@]}"; do
        cmp -s "$lib/$name" "$1/$name" || return 1
    done
}

home=$(new_home "student one")  # a blank in the path, as on some school machines
work=$home/.local/share/vlab-course
as_student env -i PATH=/usr/bin:/bin HOME="$home" "$launcher" --headless --keys "Down Enter" --text \
    >"$scratch/menu.txt" 2>"$scratch/menu.err"
status=$?
expect "the headless main menu ends normally (status $status: $(head -c 300 "$scratch/menu.err"))" test $status -eq 0
expect "the launcher shows the main menu" grep -q "BENCHLAB PLUS ELECTRONICS COURSE" "$scratch/menu.txt"
expect "Down Enter in the main menu starts VLABB001" test "$(tail -1 "$scratch/menu.txt")" = "started VLABB001"
expect "the first start makes ~/.local/share/vlab-course with every data file" same_files "$work"
expect "VLABPATH.TXT is written in the user's directory" test -s "$work/VLABPATH.TXT"
written=$(find "$root" -name VLABPATH.TXT)
expect "no VLABPATH.TXT in the package's directories (found: ${written:-none})" test -z "$written"
# The lesson the menu started, from the library directory with the user's
# directory as its course: the topic chosen (the waveforms) through VLABPATH.TXT.
as_student "$lib/vlab-run" VLABB001 --dir "$work" --text >"$scratch/lesson.txt" 2>&1
expect "VLABB001 run from the user's directory shows the waveforms topic chosen in the menu" \
    grep -q "F FREQ/TIME" "$scratch/lesson.txt"
as_student "$lib/vlab-run" VLABA001 --dir "$work" --text >"$scratch/passives.txt" 2>&1
expect "VLABA001 reads its value lists from the user's directory" test $? -eq 0
expect "the first start marks the user's directory with VLABUSER.TXT" grep -q "vlab-course --reset" "$work/VLABUSER.TXT"

# Where the user's directory goes: $XDG_DATA_HOME when absolute, else ~/.local/share.
xdg_home=$(new_home xdg-user)
as_student env -i PATH=/usr/bin:/bin HOME="$xdg_home" XDG_DATA_HOME="$xdg_home/data" "$launcher" \
    --headless --keys Esc >/dev/null 2>&1
expect "XDG_DATA_HOME/vlab-course is the user's directory when XDG_DATA_HOME is set" same_files "$xdg_home/data/vlab-course"
expect "and nothing goes to ~/.local/share then" test ! -e "$xdg_home/.local"
relative_home=$(new_home relative-user)
(cd "$relative_home" && as_student env -i PATH=/usr/bin:/bin HOME="$relative_home" XDG_DATA_HOME=data "$launcher" \
    --headless --keys Esc >/dev/null 2>&1)
expect "a relative XDG_DATA_HOME is ignored for ~/.local/share" \
    bash -c "test ! -e '$relative_home/data' && test -f '$relative_home/.local/share/vlab-course/VLABRES1'"
as_student env -i PATH=/usr/bin:/bin "$launcher" --headless --keys Esc >/dev/null 2>"$scratch/nohome.err"
status=$?
expect "without HOME or XDG_DATA_HOME the launcher stops with a message" \
    bash -c "test $status -ne 0 && grep -q 'HOME' '$scratch/nohome.err'"

# A later start keeps a file the user edited and puts back one they deleted;
# --reset puts back the course's own copies.
matrix=$work/VLABMTRX.TXT
echo "# my own pattern" >>"$matrix"
rm "$work/VLABRES1"
as_student env -i PATH=/usr/bin:/bin HOME="$home" "$launcher" --headless --keys Esc >/dev/null 2>&1
expect "a later start keeps the user's edited VLABMTRX.TXT" grep -q "my own pattern" "$matrix"
expect "a later start puts back a deleted VLABRES1" cmp -s "$lib/VLABRES1" "$work/VLABRES1"
# A damaged data file in the user's directory: the lesson stops and names
# the launcher's --reset as the fix, which mends it.
head -5 "$lib/VLABRES2" >"$work/VLABRES2"
as_student "$lib/vlab-run" VLABA001 --dir "$work" --text >"$scratch/damaged.txt" 2>"$scratch/damaged.err"
status=$?
shown=$(tr -s ' \n' ' ' <"$scratch/damaged.txt")
names_reset() {
    ((status == 1)) && grep -q "VLABRES2 line 6: .* Run vlab-course --reset to put back" <<<"$shown" &&
        ! grep -q Reinstall <<<"$shown"
}
expect "a short VLABRES2 in the user's directory stops VLABA001 naming vlab-course --reset (status $status: ${shown:0:200})" \
    names_reset
as_student env -i PATH=/usr/bin:/bin HOME="$home" "$launcher" --reset --headless --keys Esc >/dev/null 2>&1
expect "--reset puts back the course's own VLABMTRX.TXT" cmp -s "$lib/VLABMTRX.TXT" "$matrix"
as_student "$lib/vlab-run" VLABA001 --dir "$work" --text >/dev/null 2>&1
expect "after --reset VLABA001 reads its value lists again" test $? -eq 0

as_student env -i PATH=/usr/bin:/bin HOME="$home" "$launcher" --window >/dev/null 2>&1
expect "an unknown option is refused with status 2" test $? -eq 2

# The self-test results in the user's directory: kept by a lesson the
# launcher runs, shown, printed and cleared by the launcher.
student=(env -i PATH=/usr/bin:/bin HOME="$home" "$launcher")
as_student "${student[@]}" --headless VLABB001 1 --keys "S A" >/dev/null 2>&1
as_student "${student[@]}" --results >"$scratch/results.txt" 2>&1
expect "--results shows the answer shown in Ohm's law ($(head -c 300 "$scratch/results.txt"))" \
    grep -q "VLABB001.*OHM'S LAW AND POWER" "$scratch/results.txt"
as_student "${student[@]}" --results-csv >"$scratch/results.csv" 2>&1
expect "--results-csv prints RESULTS.CSV with its heading" \
    bash -c "head -1 '$scratch/results.csv' | grep -q '^date,time,program' && cmp -s '$scratch/results.csv' '$work/RESULTS.CSV'"
as_student "${student[@]}" --results extra >/dev/null 2>&1
expect "--results with another argument is refused with status 2" test $? -eq 2
echo n | as_student "${student[@]}" --reset-results >/dev/null 2>&1
status=$?
expect "--reset-results answered no keeps the results (status $status)" bash -c "test $status -eq 1 && test -s '$work/RESULTS.CSV'"
echo y | as_student "${student[@]}" --reset-results >/dev/null 2>&1
status=$?
expect "--reset-results answered yes clears them (status $status)" bash -c "test $status -eq 0 && test ! -e '$work/RESULTS.CSV'"

# ---- A lesson at its topic from the launcher ---------------------------------

# vlab-course [--headless] NAME K: the lesson at its topic K, counted from 1
# (the course map's topic line + 1), handed over in the user's directory as
# the main menu hands it over: K - 1, then the name.
topic_home=$(new_home "topic user")
topic_work=$topic_home/.local/share/vlab-course
hand_over=$topic_work/VLABPATH.TXT
as_topic_user() {
    as_student env -i PATH=/usr/bin:/bin HOME="$topic_home" "$launcher" "$@"
}
as_topic_user --headless VLABB001 2 --text >"$scratch/topic.txt" 2>"$scratch/topic.err"
status=$?
expect "vlab-course --headless VLABB001 2 ends normally (status $status: $(head -c 300 "$scratch/topic.err"))" test $status -eq 0
expect "and shows the frequency and waveforms topic" grep -q "F FREQ/TIME" "$scratch/topic.txt"
expect "and makes the user's course directory with every data file" same_files "$topic_work"
expect "and writes VLABPATH.TXT there as the main menu does: 1, then VLABB001" \
    cmp -s "$hand_over" <(printf '1\nVLABB001\n')
written=$(find "$root" -name VLABPATH.TXT -o -name VLABPATH.TMP)
expect "and no VLABPATH.TXT in the package's directories (found: ${written:-none})" test -z "$written"
# "M" goes back to the main menu, which has the topic highlighted: Enter
# starts it again.
as_topic_user --headless VLABB001 2 --keys M >"$scratch/topic-menu.txt" 2>&1
expect "\"M\" in the topic the launcher opened starts VLABMENU" test "$(tail -1 "$scratch/topic-menu.txt")" = "started VLABMENU"
echo 0 >"$hand_over"  # as if the menu had last started the first topic
as_topic_user --headless VLABB001 2 >/dev/null 2>&1
as_topic_user --headless --keys Enter >"$scratch/topic-menu.txt" 2>&1
expect "the main menu then has that topic highlighted: Enter starts VLABB001 at it again" \
    bash -c "test '$(tail -1 "$scratch/topic-menu.txt")' = 'started VLABB001' && test \"\$(head -1 '$hand_over')\" = 1"

# Each topic K of every lesson that takes one shows what the lesson shows
# for the topic line K - 1 in the course map, pixel for pixel.
mapfile -t topic_lines < <("$lib/vlab-run" --list-topics | awk '$2 ~ /^[0-9]+$/ {print $1, $2}')
expect "the course map lists the topics of the lessons that take one (${#topic_lines[@]} found)" test ${#topic_lines[@]} -ge 15
wrong_topics=()
pictures=$(new_home "topic user/pictures")
for entry in "${topic_lines[@]}"; do
    read -r program line <<<"$entry"
    k=$((line + 1))
    as_topic_user --headless "$program" "$k" --seed 5 --png "$pictures/k.png" >/dev/null 2>&1 &&
        as_student "$lib/vlab-run" "$program" --topic-line "$line" --seed 5 --png "$pictures/line.png" >/dev/null 2>&1 &&
        cmp -s "$pictures/k.png" "$pictures/line.png" &&
        test "$(cat "$hand_over")" = "$(printf '%s\n%s' "$line" "$program")" || wrong_topics+=("$program $k")
done
expect "vlab-course --headless NAME K shows topic line K - 1 of each lesson and hands it over (wrong: ${wrong_topics[*]:-none})" \
    test ${#wrong_topics[@]} -eq 0
# The topic numbers as the student reads them on the screen, and the
# man page's and README's tables of them: the course map's lines + 1.
topic_screens=(
    "VLABB001 1|OHM'S LAW AND RELATIONSHIPS"
    "VLABB001 3|SINE WAVE VALUE RELATIONSHIPS"
    "VLABB001 02|F FREQ/TIME"
    "VLABA001 6|LOGARITHMIC"
    "VLABC001 4|DECIMAL, BINARY, HEXADECIMAL TABLE PAGE 1"
    "VLABK001 2|INTEGRATION Vc="
)
for case_ in "${topic_screens[@]}"; do
    args=${case_%%|*} shown=${case_#*|}
    # shellcheck disable=SC2086
    as_topic_user --headless $args --text >"$scratch/topic.txt" 2>&1
    expect "vlab-course --headless $args shows \"$shown\"" grep -qF "$shown" "$scratch/topic.txt"
done
expected_table=$("$lib/vlab-run" --list-topics | awk -F '  ' '$2 ~ /^[0-9]+$/ {print $1 "  " $2 + 1 "  " $3}')
man_table=$(gzip -dc "$root/usr/share/man/man1/vlab-course.1.gz" | grep -E '^VLAB[A-Z0-9]{4}  [0-9]+  ')
expect "the man page's table of topic numbers is the course map's topic lines + 1" \
    test "$man_table" = "$expected_table"
readme_table=$(awk '/^## / {in_section = ($0 == "## As a Debian package")} in_section' "$repo/README.md" |
    sed -n 's/^| `\(VLAB[A-Z0-9]*\)` | \([0-9][0-9]*\) | \(.*\) |$/\1  \2  \3/p')
expect "README's table of topic numbers is the course map's topic lines + 1" \
    test "$readme_table" = "$expected_table"

# The lessons with a topic menu of their own open at it with the name alone;
# the hand-over file keeps its first line and names the lesson, as the main
# menu writes it.
printf '1\nVLABB001\n' >"$hand_over"
menu_screens=(
    "VLABD001|BENCHLAB PLUS TRANSISTORS MENU"
    "VLABH001|BENCHLAB PLUS DISPLAYS MENU"
    "VLABG001|BENCHLAB PLUS OP.AMPS MENU"
    "VLABMENU|BENCHLAB PLUS ELECTRONICS COURSE"
)
for case_ in "${menu_screens[@]}"; do
    program=${case_%%|*} shown=${case_#*|}
    as_topic_user --headless "$program" --text >"$scratch/topic.txt" 2>&1
    expect "vlab-course --headless $program shows \"$shown\"" grep -qF "$shown" "$scratch/topic.txt"
done
expect "the lessons with a menu of their own keep the first line and name the lesson (VLABG001 last)" \
    test "$(cat "$hand_over")" = "$(printf '1\nVLABG001')"
as_topic_user --headless --keys Enter >"$scratch/topic-menu.txt" 2>&1
expect "the main menu then has VLABG001 highlighted: Enter starts it" \
    test "$(tail -1 "$scratch/topic-menu.txt")" = "started VLABG001"
rm "$hand_over"
as_topic_user --headless VLABH001 >/dev/null 2>&1
expect "with no hand-over file yet, one names the first topic and the lesson" \
    test "$(cat "$hand_over")" = "$(printf '0\nVLABH001')"

# What the launcher refuses: status 2 and a message naming the fault, with
# nothing started and the hand-over file as it was. Without a display here,
# a window program that did start would end with status 1.
printf '1\nVLABB001\n' >"$hand_over"
refusals=(
    "VLABB001|opens at the topic numbered K"
    "VLABB001 0|has no topic 0"
    "VLABB001 4|has no topic 4"
    "VLABK001 3|has no topic 3"
    "VLABB001 99999999999999999999999|has no topic 99999999999999999999999"
    "VLABB001 2.5|whole number from 1"
    "VLABB001 -1|whole number from 1"
    "VLABB001 +2|whole number from 1"
    "VLABD001 2|takes no topic number"
    "VLABMENU 1|takes no topic number"
    "VLABX001 1|not a program of the course"
    "vlabb001 2|not a program of the course"
    "../VLABB001 2|not a program of the course"
    "$lib/VLABB001 2|not a program of the course"
    "vlab-run|not a program of the course"
    "VLABPATH.TXT|not a program of the course"
    "VLABB001 2 3|go with --headless"
    "VLABB001 2 --text|go with --headless"
)
for case_ in "${refusals[@]}"; do
    args=${case_%%|*} said=${case_#*|}
    for mode in window headless; do
        [[ $mode == headless && $said == "go with --headless" ]] && continue
        flags=()
        [[ $mode == headless ]] && flags=(--headless)
        # shellcheck disable=SC2086
        as_topic_user "${flags[@]}" $args >"$scratch/refused.txt" 2>"$scratch/refused.err"
        status=$?
        refused() {
            ((status == 2)) && grep -qF -- "$said" "$scratch/refused.err" && ! grep -q started "$scratch/refused.txt" &&
                test "$(cat "$hand_over")" = "$(printf '1\nVLABB001')"
        }
        expect "vlab-course ${flags[*]}${flags[*]:+ }$args is refused: \"$said\" (status $status: $(head -1 "$scratch/refused.err"))" refused
    done
done
# A read-only hand-over file is the user's to mend: the launcher says so and
# starts nothing; a lesson with its own menu needs the file and starts anyway.
chmod 444 "$hand_over"
as_topic_user --headless VLABB001 3 --text >"$scratch/refused.txt" 2>"$scratch/refused.err"
status=$?
expect "a read-only VLABPATH.TXT stops vlab-course VLABB001 3 with a message (status $status)" \
    bash -c "test $status -eq 1 && grep -q 'read-only' '$scratch/refused.err' && test ! -s '$scratch/refused.txt' && test \"\$(head -1 '$hand_over')\" = 1"
as_topic_user --headless VLABG001 --text >"$scratch/topic.txt" 2>&1
expect "and does not stop vlab-course VLABG001" grep -q "BENCHLAB PLUS OP.AMPS MENU" "$scratch/topic.txt"
chmod 644 "$hand_over"
# --reset goes with a name and topic as with the main menu.
echo "# my own pattern" >>"$topic_work/VLABMTRX.TXT"
as_topic_user --reset --headless VLABB001 2 --text >"$scratch/topic.txt" 2>&1
expect "vlab-course --reset --headless VLABB001 2 puts back the data files and shows the topic" \
    bash -c "cmp -s '$lib/VLABMTRX.TXT' '$topic_work/VLABMTRX.TXT' && grep -q 'F FREQ/TIME' '$scratch/topic.txt'"
as_topic_user --help >"$scratch/topic-help.txt" 2>&1
expect "vlab-course --help shows NAME K and how K counts" \
    bash -c "grep -q 'vlab-course NAME \[K\]' '$scratch/topic-help.txt' && grep -q 'topic line of vlab-run --list-topics, plus 1' '$scratch/topic-help.txt'"

# ---- Pictures for worksheets -------------------------------------------------

# png_size FILE: "WIDTH HEIGHT" of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}'
}
picture_home=$(new_home "picture user")
picture_work=$picture_home/.local/share/vlab-course
# The directory the teacher works in, where relative paths go.
desk=$(new_home "picture user/worksheet 1")
mkdir "$desk/shots"
(($(id -u) == 0)) && chown 65534:65534 "$desk/shots"
as_picture_user() {
    (cd "$desk" && as_student env -i PATH=/usr/bin:/bin HOME="$picture_home" "$picture" "$@")
}
as_picture_user VLABMENU --keys "Down Enter" --text >"$scratch/picture-menu.txt" 2>"$scratch/picture-menu.err"
status=$?
expect "vlab-course-picture VLABMENU --keys \"Down Enter\" ends normally as an ordinary user (status $status: $(head -c 300 "$scratch/picture-menu.err"))" \
    test $status -eq 0
expect "and starts VLABB001" test "$(tail -1 "$scratch/picture-menu.txt")" = "started VLABB001"
expect "the picture launcher makes the user's course directory with every data file" same_files "$picture_work"
expect "the main menu's choice is written in the user's directory" test -s "$picture_work/VLABPATH.TXT"
# The lesson the menu chose, from the user's directory: the waveforms topic.
as_picture_user VLABB001 --text >"$scratch/picture-lesson.txt" 2>&1
expect "vlab-course-picture VLABB001 shows the topic chosen in the menu" grep -q "F FREQ/TIME" "$scratch/picture-lesson.txt"
# Every program, and a topic of each lesson that reads one, as a picture.
for program in "${programs[@]}"; do
    [[ $program == VLAB* ]] || continue
    as_picture_user "$program" --topic-line 0 --scale 2 --palette print --png "$program.png" \
        >/dev/null 2>"$scratch/picture.err"
    status=$?
    expect "vlab-course-picture $program --topic-line 0 --scale 2 --palette print writes a 1280 x 960 picture in the caller's directory (status $status: $(head -c 200 "$scratch/picture.err"))" \
        test $status -eq 0 -a "$(png_size "$desk/$program.png" 2>/dev/null)" = "1280 960"
done
# The README's example as written, with relative shot:, --keys-file and --dir paths.
as_picture_user VLABB001 --topic-line 0 --scale 2 --palette print --png ohms-law.png >/dev/null 2>&1
expect "the README's example writes ohms-law.png, 1280 x 960" test "$(png_size "$desk/ohms-law.png")" = "1280 960"
echo "shot:shots/inverter.png 2 + + shot:shots/gain.png" >"$desk/keys.txt"
as_picture_user VLABG001 --keys Enter --keys-file keys.txt --png shots/final.png >/dev/null 2>"$scratch/picture.err"
expect "relative shot: and --keys-file paths are the caller's ($(head -c 200 "$scratch/picture.err"))" \
    bash -c "test '$(png_size "$desk/shots/inverter.png")' = '640 350' && test -s '$desk/shots/gain.png' && test -s '$desk/shots/final.png'"
mkdir "$desk/my course"
for name in "${data_files[@]}"; do cp "$lib/$name" "$desk/my course/"; done
echo 0 >"$desk/my course/VLABPATH.TXT"  # Ohm's law, not the waveforms chosen above
as_picture_user VLABB001 --dir "my course" --text >"$scratch/picture-dir.txt" 2>&1
expect "a relative --dir is the caller's (and wins over the user's directory)" \
    grep -q "OHM'S LAW AND RELATIONSHIPS" "$scratch/picture-dir.txt"
written=$(find "$root" -name VLABPATH.TXT -o -name '*.png')
expect "the picture launcher writes nothing in the package's directories (found: ${written:-none})" test -z "$written"
as_picture_user --help >"$scratch/picture-help.txt" 2>&1
expect "vlab-course-picture --help names itself and the picture options" \
    bash -c "grep -q '^usage: vlab-course-picture PROGRAM' '$scratch/picture-help.txt' && grep -q -- '--palette print' '$scratch/picture-help.txt'"
as_picture_user VLABB001 --scale 0 >/dev/null 2>&1
expect "a bad vlab-run option through the picture launcher exits 2" test $? -eq 2

# ---- The launcher in a window ------------------------------------------------

# mask_complex_wave FILE screen|window: paints black the complex wave's strip
# of the waveforms topic (x 44 to 369, y 279 to 318 of the screen), in a
# render of the screen or in a window's screenshot, where the screen fills
# the largest centred 4:3 rectangle. The wave is noise from the random
# numbers, which a window program seeds from the clock.
mask_complex_wave() {
    local width height w h x y
    if [[ $2 == screen ]]; then
        w=640 h=350 x=0 y=0
    else
        read -r width height < <(identify -format '%w %h' "$1")
        w=$((width * 3 <= height * 4 ? width : height * 4 / 3)) h=$((w * 3 / 4))
        x=$(((width - w) / 2)) y=$(((height - h) / 2))
    fi
    convert "$1" -fill black -draw "rectangle $((x + 44 * w / 640)),$((y + 279 * h / 350)) \
$((x + 370 * w / 640 - 1)),$((y + 319 * h / 350 - 1))" "$1"
}

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    window_home=$scratch/window-user
    mkdir "$window_home"
    env -u XDG_DATA_HOME HOME="$window_home" timeout -k 5 150 \
        xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        bash "$here/window_start.sh" "$launcher" "$scratch/window.log" >"$scratch/window.out" 2>&1
    status=$?
    expect "the launcher opens the main menu's window and Enter starts VLABB001 ($(cat "$scratch/window.out"; head -c 300 "$scratch/window.log"))" \
        test $status -eq 0
    window_work=$window_home/.local/share/vlab-course
    expect "the window run makes the user's directory with every data file" same_files "$window_work"
    expect "the window run writes VLABPATH.TXT there" test -s "$window_work/VLABPATH.TXT"
    written=$(find "$root" -name VLABPATH.TXT)
    expect "the window run writes no VLABPATH.TXT in the package's directories (found: ${written:-none})" test -z "$written"

    # vlab-course VLABB001 2: the lesson's window first, at the waveforms
    # topic as the headless run of its topic line 1 shows it; "m" brings up
    # the main menu.
    topic_window_home=$scratch/topic-window-user
    mkdir "$topic_window_home"
    env -u XDG_DATA_HOME HOME="$topic_window_home" timeout -k 5 150 \
        xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        bash "$here/window_start.sh" "$launcher" "$scratch/topic-window.log" "$scratch/topic-window.png" VLABB001 2 \
        >"$scratch/topic-window.out" 2>&1
    status=$?
    expect "vlab-course VLABB001 2 opens VLABB001's window first and \"m\" there the main menu's ($(cat "$scratch/topic-window.out"; head -c 300 "$scratch/topic-window.log"))" \
        test $status -eq 0
    window_shot=$repo/build/tests/window/window_shot
    if [[ -x $window_shot ]]; then
        "$lib/vlab-run" VLABB001 --topic-line 1 --png "$scratch/topic-reference.png" >/dev/null 2>&1
        "$window_shot" text "$scratch/topic-window.png" >"$scratch/topic-window.txt" 2>&1
        expect "the window reads F FREQ/TIME" grep -q "F FREQ/TIME" "$scratch/topic-window.txt"
        mask_complex_wave "$scratch/topic-window.png" window
        mask_complex_wave "$scratch/topic-reference.png" screen
        "$window_shot" compare "$scratch/topic-window.png" "$scratch/topic-reference.png" >"$scratch/topic-compare.txt" 2>&1
        status=$?
        expect "and shows the frequency and waveforms topic as vlab-run shows topic line 1, but for the random complex wave ($(tail -1 "$scratch/topic-compare.txt"))" \
            test $status -eq 0
    else
        fail "the window's picture needs $window_shot (the default build: cmake --build --preset default)"
    fi
    topic_window_work=$topic_window_home/.local/share/vlab-course
    expect "the window run hands the topic over in the user's directory: 1, then VLABB001" \
        cmp -s "$topic_window_work/VLABPATH.TXT" <(printf '1\nVLABB001\n')
    written=$(find "$root" -name VLABPATH.TXT)
    expect "and writes no VLABPATH.TXT in the package's directories (found: ${written:-none})" test -z "$written"
else
    fail "the window check needs xvfb-run and xdotool (scripts/install-deps.sh --test)"
fi

# ---- A real installation -----------------------------------------------------

apt_wanted=${VLAB_PACKAGE_APT_INSTALL:-}
[[ -z $apt_wanted && -n ${CI:-} ]] && apt_wanted=1
if [[ $apt_wanted != 1 ]]; then
    echo "skipped: a real apt-get install (as root, set VLAB_PACKAGE_APT_INSTALL=1)"
elif (($(id -u) != 0)); then
    echo "skipped: a real apt-get install needs root"
elif dpkg-query -W -f='${Status}' vlab-course 2>/dev/null | grep -q "install ok installed"; then
    echo "skipped: a real apt-get install (vlab-course is installed already; it is left alone)"
else
    export DEBIAN_FRONTEND=noninteractive
    apt_installed=yes
    apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$scratch/apt.log" 2>&1
    expect "apt-get installs the package ($(tail -3 "$scratch/apt.log"))" test $? -eq 0
    apt_home=$(new_home apt-user)
    as_student env -i PATH=/usr/bin:/bin HOME="$apt_home" vlab-course --headless --keys Enter >"$scratch/apt-menu.txt" 2>&1
    expect "the installed vlab-course on the PATH starts the main menu, Enter VLABB001" \
        test "$(tail -1 "$scratch/apt-menu.txt")" = "started VLABB001"
    expect "the installed launcher fills the user's directory" same_files "$apt_home/.local/share/vlab-course"
    (cd "$apt_home" && as_student env -i PATH=/usr/bin:/bin HOME="$apt_home" vlab-course-picture VLABB001 \
        --topic-line 0 --scale 2 --palette print --png ohms-law.png >/dev/null 2>&1)
    expect "the installed vlab-course-picture on the PATH writes a picture in the caller's directory" \
        test "$(png_size "$apt_home/ohms-law.png")" = "1280 960"
    apt-get purge -y -q -o DPkg::Lock::Timeout=300 vlab-course >>"$scratch/apt.log" 2>&1
    expect "apt-get purge removes the package and its library directory" \
        bash -c "test $? -eq 0 && test ! -e /usr/lib/vlab-course && test ! -e /usr/bin/vlab-course"
    apt_installed=no
fi

finish
