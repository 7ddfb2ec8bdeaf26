#!/usr/bin/env python3
"""Writes the seed corpora of corpus/<target>/ from the shipped data files
of a built course directory (default: build-fuzz/course) and the damaged
files and key scripts of the course's own tests. A developer's tool: the
corpora it writes are kept in the repository, and the fuzzers add the
inputs they find (scripts/fuzz.sh keeps those out of the repository).

    tests/fuzz/make_corpus.py [COURSE_DIR]
"""
import pathlib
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


keys("VLABMENU", "choose_second", b"x" + DOWN + ENTER)
keys("VLABMENU", "wander_and_quit", b"x" + DOWN * 5 + RIGHT + END + HOME + b"\x0b\x07Q")
keys("VLABMENU", "escape", b"x\x1b")
for line in b"0123":
    keys("VLABB001", f"topic{line - 47}", bytes([line]) + b"+-*/SA" + RIGHT + b"+X" + DOWN + b"U F")
keys("VLABB001", "current_flow", b"0c" + WAIT_1S + b"e" + WAIT_11S)
keys("VLABB001", "self_test_typing", b"0S1.5\r" + b"A" + b"Y")
keys("VLABB001", "no_handover", b"x ")
for line in b"012345":
    keys("VLABA001", f"topic{line - 47}", bytes([line]) + b"+-*/" + DOWN + UP + b"S12345678901234567890\rA\r")
keys("VLABA001", "typed_answer", b"1SA\r4.7k\r\r")
for item in range(5):
    keys("VLABD001", f"item{item + 1}", b"0" + HOME + DOWN * (item % 3) + RIGHT * (item // 3) + ENTER +
         b"++--*/123dDaAvVhHsS" + UP + DOWN + b"m" + END + ENTER)
for line in b"0123":
    keys("VLABC001", f"topic{line - 47}", bytes([line]) + b"SAB01&" + UP + DOWN + LEFT + RIGHT + b"1010\r F\r  m")
keys("VLABC001", "converter_typing", b"2" + DOWN * 3 + b"FF\r" + b"S" + b"12\r")
for topic in range(5):
    keys("VLABH001", f"topic{topic + 1}", b"0" + DOWN * topic + ENTER + b"abcdefgnABCDEFG01234+-*/?\xe9" +
         b"\x12" + b"F" + ENTER + END + ENTER)
for topic in range(5):
    keys("VLABG001", f"topic{topic + 1}", b"0" + HOME + DOWN * topic + ENTER + b"+-*/1234567890vVfFbBnNsS" +
         WAIT_1S + b"m" + END + ENTER)
for line in b"01":
    keys("VLABK001", f"topic{line - 47}", bytes([line]) + b"+++--*/" + UP + DOWN + b"Ww" + WAIT_1S + b"\x1b\tm")
