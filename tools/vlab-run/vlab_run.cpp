// vlab-run: runs a course program headless with scripted keys, for tests,
// worksheets and checking by hand.
//
//   vlab-run PROGRAM [--dir DIR] [--topic-line TEXT] [--seed N] [--keys "TOKENS"]
//                    [--keys-file FILE] [--png FILE] [--text]
//                    [--scale N] [--palette screen|print]
//   vlab-run [PROGRAM] --list-topics [--with-keys]
//   vlab-run --results | --results-csv | --reset-results [--dir DIR]
//   vlab-run --help
//
// Exit 0 on a normal end (and after --help), 2 on bad arguments (with a
// message on stderr), and the program's own status when it stops over a
// fault (a damaged data file). --reset-results ends with 1 when nothing was
// cleared though there were results (the answer was not yes, or the file
// could not be removed).

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../common/frame/frame.h"
#include "../../common/results/results.h"
#include "../../common/screen/textfile.h"
#include "../../common/screen/textread.h"
#include "../../platform/desktop/program_directory.h"
#include "../../platform/headless/headless.h"
#include "../../platform/headless/png.h"
#include "../../platform/headless/run.h"
#include "../../programs/registry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "usage: vlab-run PROGRAM [--dir DIR] [--topic-line TEXT] [--seed N] [--keys \"TOKENS\"]\n"
    "                        [--keys-file FILE] [--png FILE] [--text]\n"
    "                        [--scale N] [--palette screen|print]\n"
    "       vlab-run [PROGRAM] --list-topics [--with-keys]\n"
    "       vlab-run --results | --results-csv | --reset-results [--dir DIR]\n"
    "       vlab-run --help\n"
    "  PROGRAM        a program of the course, such as VLABB001 or VLABMENU\n"
    "  --dir DIR      the directory to run in (default: the course directory of the build)\n"
    "  --topic-line TEXT  run in a fresh directory with the data files and a VLABPATH.TXT\n"
    "                 whose first line is TEXT, taken as written (a line that names\n"
    "                 none of the lesson's topics is said on stderr, with its topic lines)\n"
    "  --seed N       the random seed (default: from the virtual clock)\n"
    "  --keys TOKENS  keys separated by blanks: a character types itself; Up Down Left\n"
    "                 Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1;\n"
    "                 type:TEXT types TEXT; wait:S lets S seconds pass; shot:FILE writes\n"
    "                 the screen at that moment as PNG (during an animation too)\n"
    "  --keys-file FILE  the same tokens from a file, separated by any white space\n"
    "                 including line breaks; with --keys, the file's tokens follow\n"
    "  --png FILE     write the final screen as PNG\n"
    "  --scale N      write the --png and shot: pictures N times enlarged at 4:3,\n"
    "                 640N x 480N square pixels (N from 1 to 10)\n"
    "  --palette print  write them for printing: white ground, dark lines and text\n"
    "                 (default: screen, the screen's own colours)\n"
    "  --text         print the 25 text rows read back from the screen\n"
    "  --list-topics  print the course's topics (PROGRAM's only, when named) and exit:\n"
    "                 one a line, the program, its topic line (- for none: chosen in\n"
    "                 the lesson's own menu) and its title, two blanks between\n"
    "  --with-keys    with --list-topics: tab-separated, the program, topic line,\n"
    "                 title, name, the keys into it and the keys that leave it\n"
    "  --results      print the self-test results kept in RESULTS.CSV of the\n"
    "                 directory, a line a topic, as the main menu's RESULTS screen\n"
    "  --results-csv  print RESULTS.CSV as it is (its heading alone when there is none)\n"
    "  --reset-results  clear the results: removes RESULTS.CSV after asking on the\n"
    "                 terminal (a line y or yes on standard input)\n"
    "  --help         print this and exit\n";

// --scale N or --palette NAME into the picture style; an error text when
// the value is not one of theirs.
std::optional<std::string> parse_picture_option(const std::string& option, const std::string& value,
                                                vlab::PictureStyle& picture) {
    if (option == "--palette") {
        if (value == "screen") picture.palette = vlab::PicturePalette::Screen;
        else if (value == "print") picture.palette = vlab::PicturePalette::Print;
        else return "--palette needs screen or print, not '" + value + "'";
        return std::nullopt;
    }
    const std::string range = "from 1 to " + std::to_string(vlab::MaxPictureScale);
    int scale = 0;  // held just above the largest, so that no number overflows
    for (const char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return "--scale needs a whole number " + range;
        scale = std::min(scale * 10 + (c - '0'), vlab::MaxPictureScale + 1);
    }
    if (scale < 1 || scale > vlab::MaxPictureScale) return "--scale needs a whole number " + range;
    picture.scale = scale;
    return std::nullopt;
}

// Returns the status so that a caller can report and leave main in one statement.
int bad_arguments(const std::string& message) {
    std::cerr << "vlab-run: " << message << "\n" << Usage;
    return 2;
}

struct Arguments {
    std::string program;
    std::optional<fs::path> dir;
    std::optional<std::string> topic_line;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> script;
    std::vector<std::string> file_script;  // from --keys-file, after --keys
    std::optional<std::string> png;
    vlab::PictureStyle picture;  // of --png and shot:
    bool text = false;
    bool help = false;
    bool list_topics = false;
    bool with_keys = false;
    std::string results;  // "--results", "--results-csv" or "--reset-results"
};

std::optional<std::string> parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            args.help = true;
            return std::nullopt;
        }
        if (arg == "--text") {
            args.text = true;
        } else if (arg == "--scale" || arg == "--palette") {
            if (!value(v)) return arg + " needs a value";
            if (auto error = parse_picture_option(arg, v, args.picture)) return *error;
        } else if (arg == "--list-topics") {
            args.list_topics = true;
        } else if (arg == "--with-keys") {
            args.with_keys = true;
        } else if (arg == "--results" || arg == "--results-csv" || arg == "--reset-results") {
            if (!args.results.empty() && args.results != arg) return args.results + " and " + arg + " go one at a time";
            args.results = arg;
        } else if (arg == "--dir" || arg == "--topic-line" || arg == "--seed" || arg == "--keys" || arg == "--png" ||
                   arg == "--keys-file") {
            if (!value(v)) return arg + " needs a value";
            if (arg == "--dir") args.dir = v;
            else if (arg == "--topic-line") args.topic_line = v;
            else if (arg == "--png") {
                if (v.empty()) return "--png needs a file name";
                args.png = v;
            } else if (arg == "--keys") {
                if (auto error = vlab::parse_key_script(v, args.script)) return *error;
            } else if (arg == "--keys-file") {
                std::error_code not_found;
                std::ifstream in(v, std::ios::binary);
                if (fs::is_directory(v, not_found) || !in.is_open()) return "--keys-file: cannot read " + v;
                const std::string tokens((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (in.bad()) return "--keys-file: cannot read " + v;
                if (auto error = vlab::parse_key_script(tokens, args.file_script)) return v + ": " + *error;
            } else {
                char* end = nullptr;
                errno = 0;
                const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
                if (v.empty() || *end != '\0' || v[0] == '-' || errno != 0) return "--seed needs a whole number";
                args.seed = seed;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (args.program.empty()) {
            args.program = arg;
        } else {
            return "only one PROGRAM may be named";
        }
    }
    if (args.with_keys && !args.list_topics) return "--with-keys goes with --list-topics";
    if (!args.results.empty()) {
        if (!args.program.empty() || args.list_topics || args.topic_line || !args.script.empty() ||
            !args.file_script.empty() || args.png || args.text)
            return args.results + " goes with --dir alone";
        return std::nullopt;
    }
    if (args.program.empty() && !args.list_topics) return "no PROGRAM named";
    args.script.insert(args.script.end(), std::make_move_iterator(args.file_script.begin()),
                       std::make_move_iterator(args.file_script.end()));
    return std::nullopt;
}

// A hand-over text's first line as a lesson reads it, without its line end.
std::string first_line(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Whether a line starts with a number as a lesson reads one: blanks, an
// optional sign, then a digit, or a point and a digit. A line without one
// counts 0 in the lesson, but names no topic.
bool starts_with_number(const std::string& line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (line[i] == '+' || line[i] == '-') ++i;
    if (i < line.size() && line[i] == '.') ++i;
    return i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]));
}

std::string topic_lines_text(int topics) {
    if (topics < 1) return "which takes no topic line";
    if (topics == 1) return "whose only topic line is 0";
    if (topics == 2) return "whose topic lines are 0 and 1";
    return "whose topic lines are 0 to " + std::to_string(topics - 1);
}

// One line on stderr when the --topic-line text names none of the program's
// topics; the run still takes the text as written, so that it shows what the
// lesson does with such a file. A program that reads no topic from the file
// gets no note: the text only gives it a hand-over file of its own.
void note_topic_line(const vlab::ProgramInfo& program, const std::string& text) {
    if (!program.handed_over_topics) return;
    const int topics = program.handed_over_topics();
    const std::string line = first_line(text);
    const int topic = vlab::topic_number_of_line(line);
    if (starts_with_number(line) && topic >= 1 && topic <= topics) return;
    std::cerr << "vlab-run: the topic line \"" << line << "\" names no topic of " << program.name << ", "
              << topic_lines_text(topics) << "\n";
}

// The course map, one topic a line: for people, the program, the topic
// line ("-" for a topic with none) and the title, two blanks between; with
// keys, for scripts, those and the name, the keys into the topic and the
// keys that leave it, tab-separated.
void list_topics(const std::string& only, bool with_keys) {
    for (const vlab::CourseTopic& topic : vlab::course_topics()) {
        if (!only.empty() && only != topic.program) continue;
        const std::string line = topic.line < 0 ? "-" : std::to_string(topic.line);
        if (with_keys)
            std::cout << topic.program << '\t' << line << '\t' << topic.title << '\t' << topic.name << '\t'
                      << topic.enter << '\t' << topic.leave << '\n';
        else
            std::cout << topic.program << "  " << line << "  " << topic.title << '\n';
    }
}

// --results, --results-csv and --reset-results on the RESULTS.CSV of `dir`.
int results_command(const std::string& command, const fs::path& dir) {
    const std::optional<std::string> file = vlab::read_file_in(dir, vlab::ResultsFile);
    if (command == "--results") {
        std::cout << vlab::results_table_text(file ? *file : "");
        return 0;
    }
    if (command == "--results-csv") {
        std::cout << (file ? *file : std::string(vlab::ResultsHeading));
        return 0;
    }
    const fs::path path = dir / vlab::ResultsFile;
    if (!file) {
        std::cout << "No results are kept in " << path.string() << ": nothing to clear.\n";
        return 0;
    }
    const std::size_t answers = vlab::parse_results(*file).records.size();
    std::cerr << "Clear the results kept in " << path.string() << " (" << answers
              << (answers == 1 ? " answer" : " answers") << ")? They cannot be brought back. [y/N] " << std::flush;
    std::string reply;
    std::getline(std::cin, reply);
    for (char& c : reply) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (reply != "y" && reply != "yes") {
        std::cout << "Nothing was cleared.\n";
        return 1;
    }
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        std::cerr << "vlab-run: cannot remove " << path.string() << ": " << error.message() << "\n";
        return 1;
    }
    std::cout << "The results in " << path.string() << " are cleared.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (auto error = parse(argc, argv, args)) return bad_arguments(*error);
    if (args.help) {
        std::cout << Usage;
        return 0;
    }
    if (!args.results.empty()) {
        const fs::path dir = args.dir ? *args.dir : vlab::program_directory();
        std::error_code error;
        if (!fs::is_directory(dir, error)) return bad_arguments("no directory " + dir.string());
        return results_command(args.results, dir);
    }
    const vlab::ProgramInfo* program = args.program.empty() ? nullptr : vlab::find_program(args.program);
    if (!program && !(args.list_topics && args.program.empty())) {
        std::string names;
        for (const auto& p : vlab::course_programs()) names += std::string(" ") + p.name;
        return bad_arguments("no program " + args.program + " in the course (there are:" + names + ")");
    }
    if (args.list_topics) {
        list_topics(args.program, args.with_keys);
        return 0;
    }
    const fs::path course = args.dir ? *args.dir : vlab::program_directory();
    std::error_code error;
    if (!fs::is_directory(course, error)) return bad_arguments("no directory " + course.string());
    if (args.topic_line) note_topic_line(*program, *args.topic_line);
    // Screenshot paths are taken as given from the directory vlab-run was started in.
    const fs::path start_dir = fs::current_path();
    auto absolute = [&](const std::string& p) { return (start_dir / p).string(); };
    for (auto& token : args.script)
        if (token.rfind("shot:", 0) == 0) token = "shot:" + absolute(token.substr(5));

    // With a topic line the course directory is read in place but never
    // written: the hand-over file, and whatever the run writes, stay in memory.
    std::optional<vlab::CourseOverlay> overlay;
    if (args.topic_line) overlay = vlab::topic_line_overlay(args.topic_line);
    vlab::HeadlessResult result;
    try {
        result = vlab::run_headless(
            program->entry, args.script, args.seed,
            [](const std::string& name) { return vlab::find_program(name) != nullptr; }, course, args.picture,
            std::move(overlay), program->name);
    } catch (const fs::filesystem_error& e) {
        std::cerr << "vlab-run: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vlab-run: " << args.program << " failed: " << e.what() << "\n";
        return 1;
    }
    // A program that stopped over a fault has said why on stderr already.
    int status = result.exit_status;
    for (const auto& message : result.errors) {
        std::cerr << "vlab-run: " << message << "\n";
        status = 1;
    }
    if (args.png && !vlab::write_screen_png(*result.screen, absolute(*args.png), args.picture)) status = 1;
    if (args.text)
        for (int row = 1; row <= vlab::TextRows; ++row) std::cout << vlab::read_row_utf8(*result.screen, row) << "\n";
    if (!result.started.empty()) std::cout << "started " << result.started << "\n";
    return status;
}
