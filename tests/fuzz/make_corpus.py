#!/usr/bin/env python3
"""Writes the seed corpora of corpus/<target>/ from the shipped data files
of a built course directory (default: build-fuzz/course), the damaged
files and key scripts of the course's own tests, and a key stream into
every topic of the course map (the directory's vlab-run --list-topics
--with-keys). A developer's tool: the corpora it writes are kept in the
repository, and the fuzzers add the inputs they find (scripts/fuzz.sh keeps
those out of the repository).

    tests/fuzz/make_corpus.py [COURSE_DIR]
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
COURSE = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build-fuzz" / "course"


def shipped(name):
    return (COURSE / name).read_bytes()


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def lines_of(data):
    return data.decode("latin-1").split("\n")[:-1]


def joined(lines, end="\n"):
    return "".join(line + end for line in lines).encode("latin-1")


def replaced(data, index, text):
    lines = lines_of(data)
    lines[index] = text
    return joined(lines)


def cut(data, count):
    return joined(lines_of(data)[:count])


# The hand-over file: what the main menu writes, and what a hand may.
for name, data in {
    "topic1": b"0\r\n", "topic4": b"3\r\n", "no_line_end": b"2", "empty": b"",
    "empty_first_line": b"\n5\n", "fraction": b"2.6\n", "negative": b"-1\n",
    "huge": b"1e9\n", "not_a_number": b"abc\n", "blanks": b"  4  \n",
    "long_digits": b"99999999999999999999999999\n", "nan": b"nan\n", "high_bytes": b"\xff\xfe0\n",
}.items():
    write("handover", name, data)

# The value lists: a first byte picks the file and label forms
# (bits 0-1 the file, 2 short resistor labels, 3 short capacitor labels,
# 4 resistors only).
for index, name in enumerate(["VLABRES1", "VLABRES2", "VLABCAP1", "VLABCAP2"]):
    data = shipped(name)
    write("value_lists", f"{name}_shipped", bytes([index]) + data)
    write("value_lists", f"{name}_short_labels", bytes([index | 12]) + data)
    write("value_lists", f"{name}_crlf", bytes([index]) + joined(lines_of(data), "\r\n"))
    write("value_lists", f"{name}_cut", bytes([index]) + cut(data, 40))
    write("value_lists", f"{name}_damaged_line", bytes([index]) + replaced(data, 7, 'abc, ""'))
    write("value_lists", f"{name}_blank_line", bytes([index]) + replaced(data, 3, ""))
    write("value_lists", f"{name}_empty", bytes([index]))
write("value_lists", "VLABRES2_other_value", bytes([1]) + replaced(shipped("VLABRES2"), 0, "1.04"))
write("value_lists", "VLABRES1_resistors_only", bytes([16]) + shipped("VLABRES1"))

# The number tables: a first byte picks VLABBIN2, VLABHEX1 or VLABDEC1.
for index, name in enumerate(["VLABBIN2", "VLABHEX1", "VLABDEC1"]):
    data = shipped(name)
    write("number_tables", f"{name}_shipped", bytes([index]) + data)
    write("number_tables", f"{name}_crlf", bytes([index]) + joined(lines_of(data), "\r\n"))
    write("number_tables", f"{name}_cut", bytes([index]) + cut(data, 200))
    write("number_tables", f"{name}_empty", bytes([index]))
write("number_tables", "VLABBIN2_wrong_value", bytes([0]) + replaced(shipped("VLABBIN2"), 17, "00010010"))
write("number_tables", "VLABBIN2_short_line", bytes([0]) + replaced(shipped("VLABBIN2"), 5, "101"))
write("number_tables", "VLABBIN2_nibbles",
      bytes([0]) + joined([f"{k >> 4:04b} {k & 15:04b}" for k in range(256)]))
# Found by the frame check: the widest texts the loader once took.
write("number_tables", "VLABBIN2_wide_over_frame", bytes([0]) + joined([f"{k:08b}  " for k in range(256)]))
write("number_tables", "VLABHEX1_not_hex", bytes([1]) + replaced(shipped("VLABHEX1"), 9, "0G"))
write("number_tables", "VLABDEC1_four_digits", bytes([2]) + replaced(shipped("VLABDEC1"), 100, "0100"))
write("number_tables", "VLABDEC1_empty_line", bytes([2]) + replaced(shipped("VLABDEC1"), 7, ""))

# The dot patterns.
matrix = shipped("VLABMTRX.TXT")
write("matrix", "shipped", matrix)
write("matrix", "crlf", joined(lines_of(matrix), "\r\n"))
write("matrix", "skipped_lines", replaced(replaced(matrix, 0, "! 0010"), 4, "this is no pattern"))
write("matrix", "tab_separator", joined([line[0] + "\t" + line[2:] for line in lines_of(matrix)[:10]]))
write("matrix", "trailing_blanks", joined([line + "   " for line in lines_of(matrix)[:10]]))
write("matrix", "later_line_replaces", matrix + b"A 11111111111111111111111111111111111\n")
write("matrix", "empty", b"")

# The self-test results: lines as the lessons write them, and as a crash, a
# spreadsheet or a hand may leave them.
RESULTS_HEADING = b"date,time,program,topic_line,topic,question,answer,right,shown\r\n"
RESULTS_LINES = [
    b"2025-03-14,10:23:05,VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,5,0,0\r\n",
    b"2025-03-14,10:23:41,VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,9100,1,0\r\n",
    b'2025-03-15,09:00:00,VLABC001,2,"BINARY, HEX & DECIMAL CONVERTER",hex from binary,"1,""2""",0,0\r\n',
    b"2025-03-15,09:01:00,VLABB001,0,OHM'S LAW AND POWER,R from P and I,A,0,1\r\n",
    "2025-03-16,11:00:00,VLABG001,-,OP.AMP - 2-INPUT MIXER,gain,4\u00b5,1,0\r\n".encode(),
]
write("results", "kept", RESULTS_HEADING + b"".join(RESULTS_LINES))
write("results", "last_line_cut", RESULTS_HEADING + b"".join(RESULTS_LINES[:3]) + RESULTS_LINES[3][:30])
write("results", "cut_inside_quotes", RESULTS_HEADING + RESULTS_LINES[2][:45] + b"\r\n" + RESULTS_LINES[0])
write("results", "lf_and_headings", (RESULTS_HEADING + RESULTS_LINES[0]).replace(b"\r\n", b"\n") * 2)
write("results", "line_break_in_answer",
      RESULTS_HEADING + b'2025-03-14,10:23:05,VLABA001,1,T,Q,"TWO\r\nLINES",0,0\r\n')
write("results", "many_topics", RESULTS_HEADING + b"".join(
    f"2025-03-14,10:00:00,VLABZ001,{k},TOPIC {k},Q,{k},{k % 2},0\r\n".encode() for k in range(40)))
write("results", "empty", b"")

# vlab-run's key tokens.
for name, data in {
    "named_keys": b"Up Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1",
    "typing": "S type:4.7k Enter type:\u00b5F type:\u03a9 Enter".encode(),
    "waits_and_shots": b"c wait:0.5 shot:arrow.png wait:86400 wait:0",
    "lines": b"Right\r\n+\n\t-\n",
    "bad_tokens": b"Upp type: wait:-1 wait:1e9 shot: \xff",
    "utf8_keys": "\u00e9 \u00ff \u2591 \u263a".encode(),
}.items():
    write("key_script", name, data)

# The window's typed text.
for name, data in {
    "ascii": b"Hello, 4.7k", "code_page": "\u00b5F \u03a9 \u00b2 \u221a \u2591\u2592\u2593".encode(),
    "control_symbols": "\u263a\u263b\u2665\u2666".encode(), "emoji": "\U0001f600".encode(),
    "cut_off": b"\xe2\x82", "overlong": b"\xc0\xaf\xe0\x80\xaf", "surrogate": b"\xed\xa0\x80",
}.items():
    write("typed_text", name, data)

# Key streams: the first byte is the hand-over line ("0".."9", or any other
# byte for no VLABPATH.TXT); then one key a byte (see key_stream_fuzz.cpp):
# 1 Up, 2 Down, 3 Left, 4 Right, 5 Home, 6 End, 7 PgUp, 0x0B PgDn, 0x0C Del,
# 0x0E Ins, 0x0F F1, 0x0D Enter, 0x10..0x17 waits of 0.05 .. 11 seconds,
# every other byte types itself.
UP, DOWN, LEFT, RIGHT, HOME, END, ENTER = b"\x01", b"\x02", b"\x03", b"\x04", b"\x05", b"\x06", b"\r"
WAIT_1S, WAIT_11S = b"\x14", b"\x17"


def keys(program, name, data):
    write(f"keys_{program}", name, data)


# The course map: (program, topic line or None, name, keys in, keys out).
def course_map():
    listed = subprocess.run([str(COURSE / "vlab-run"), "--list-topics", "--with-keys"], check=True,
                            capture_output=True, text=True).stdout
    topics = []
    for line in listed.splitlines():
        program, topic_line, _title, name, enter, leave = line.split("\t")
        topics.append((program, None if topic_line == "-" else int(topic_line), name, enter.split(), leave.split()))
    return topics


NAMED_BYTES = {"Up": UP, "Down": DOWN, "Left": LEFT, "Right": RIGHT, "Home": HOME, "End": END, "PgUp": b"\x07",
               "PgDn": b"\x0b", "Del": b"\x0c", "Ins": b"\x0e", "F1": b"\x0f", "Enter": ENTER, "Esc": b"\x1b",
               "Backspace": b"\x08", "Tab": b"\t", "Space": b" "}


def key_bytes(tokens):
    out = b""
    for token in tokens:
        if token in NAMED_BYTES:
            out += NAMED_BYTES[token]
        elif len(token) == 1:
            out += token.encode("latin-1")
        else:
            sys.exit(f"make_corpus.py: no key byte for the token {token!r}")
    return out


# Each program's own keys, pressed in each of its topics; a program not
# named here gets DEFAULT_KEYS.
PROGRAM_KEYS = {
    "VLABMENU": DOWN * 3 + RIGHT + b"\x0b\x07" + LEFT + UP,
    "VLABB001": b"+-*/SA" + RIGHT + b"+X" + DOWN + b"U F",
    "VLABA001": b"+-*/" + DOWN + UP + b"S12345678901234567890\rA\r",
    "VLABD001": b"++--*/123dDaAvVhHsS" + UP + DOWN,
    "VLABC001": b"SAB01&" + UP + DOWN + LEFT + RIGHT + b"1010\r F\r  ",
    "VLABH001": b"abcdefgnABCDEFG01234+-*/?\xe9" + b"\x12" + b"F",
    "VLABG001": b"+-*/1234567890vVfFbBnNsS" + WAIT_1S,
    "VLABK001": b"+++--*/" + UP + DOWN + b"Ww" + WAIT_1S + b"\x1b\t",
}
DEFAULT_KEYS = b"+-*/S" + UP + DOWN + LEFT + RIGHT + b"A" + WAIT_1S

# Every topic of the map: its line (or "0" for a topic without one), its
# keys in, its program's keys and its first leave key; from a lesson's own
# menu, then that menu's last row (the main menu). And, for each lesson that
# takes its topic from the hand-over file, the first line it has no topic for.
last_line = {}
for program, line, name, enter, leave in course_map():
    if line is not None and line > 9:
        sys.exit(f"make_corpus.py: {program} {name}: a key stream's first byte holds topic lines 0 to 9 only")
    first = str(0 if line is None else line).encode()
    to_main_menu = END + ENTER if line is None and enter else b""
    keys(program, name, first + key_bytes(enter) + PROGRAM_KEYS.get(program, DEFAULT_KEYS) + key_bytes(leave[:1]) +
         to_main_menu)
    if line is not None:
        last_line[program] = max(line, last_line.get(program, -1))
for program, line in last_line.items():
    if line < 9:
        keys(program, "unknown_topic", str(line + 1).encode() + PROGRAM_KEYS.get(program, DEFAULT_KEYS))

# Streams the map does not give.
keys("VLABMENU", "choose_second", b"x" + DOWN + ENTER)
keys("VLABMENU", "wander_and_quit", b"x" + DOWN * 5 + RIGHT + END + HOME + b"\x0b\x07Q")
keys("VLABMENU", "escape", b"x\x1b")
keys("VLABB001", "current_flow", b"0c" + WAIT_1S + b"e" + WAIT_11S)
keys("VLABB001", "self_test_typing", b"0S1.5\r" + b"A" + b"Y")
keys("VLABB001", "no_handover", b"x ")
keys("VLABA001", "typed_answer", b"1SA\r4.7k\r\r")
keys("VLABC001", "converter_typing", b"2" + DOWN * 3 + b"FF\r" + b"S" + b"12\r")
